// Runs GoogleTest inside a QApplication on the offscreen platform, so widget
// tests paint and take input without a display. A message box or a modal
// screen that a test did not expect fails that test instead of waiting for
// a person for ever. The sound volume and the backlight are stand-ins
// held in memory unless a test installs its own, so no test reaches the
// host's sound server or screen.

#include "platform/Backlight.h"
#include "platform/SoundVolume.h"
#include "toolkit/Dialog.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class UnexpectedMessageBox : public platform::MessageBoxService {
public:
    platform::MsgResult Show(const platform::MessageRequest& request) override
    {
        ADD_FAILURE() << "unexpected message box \"" << request.caption.toStdString() << "\": "
                      << request.text.toStdString();
        return request.buttons == platform::MsgButtons::Ok ? platform::MsgResult::Ok : platform::MsgResult::No;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    platform::FakeSoundVolume volume;
    platform::FakeBacklight backlight;
    UnexpectedMessageBox unexpectedBox;
    platform::SetMessageBoxService(&unexpectedBox);
    platform::SetModalDriver([](CDialog& dialog) {
        ADD_FAILURE() << "unexpected modal screen, template " << dialog.TemplateId();
        dialog.EndDialog(IDCANCEL);
    });
    const int result = RUN_ALL_TESTS();
    platform::SetModalDriver({});
    platform::SetMessageBoxService(nullptr);
    return result;
}
