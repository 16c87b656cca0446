/*
 * Puts a question to the user, or to a test's script, and waits for the answer. ShowMessage packs
 * its arguments into a MessageRequest and hands it to the service held in one static pointer, or
 * to a built-in on-screen service while that pointer is null. The on-screen service builds a Qt
 * box, sized for a finger, and runs it modally. A MessageRecorder takes over the pointer for its
 * lifetime, stores the requests and answers without opening a box.
 */
#include "toolkit/MessageBox.h"

#include "toolkit/FingerRule.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace platform {

std::unique_ptr<QMessageBox> MakeOnScreenMessageBox(const MessageRequest& r)
{
    // The box is a Qt child of the owner and is also held by the unique_ptr, so it has to be
    // destroyed while the owner still lives.
    auto shown = std::make_unique<QMessageBox>(r.owner);
    QMessageBox& box = *shown;
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
    }
    // The starting values describe a plain Ok box; the switch below changes only what differs, so
    // OkCancel leaves first at Ok.
    QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // Escape (and Back) gives the declining answer, as closing the box does.
    QMessageBox::StandardButton declining = QMessageBox::Ok;
    switch (r.buttons) {
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel; second = declining = QMessageBox::Cancel; break;
    case MsgButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No; first = QMessageBox::Yes; second = declining = QMessageBox::No; break;
    case MsgButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; first = QMessageBox::Yes; second = QMessageBox::No;
        declining = QMessageBox::Cancel; break;
    }
    box.setStandardButtons(buttons);
    // On a plain Ok box second is still NoButton, so secondIsDefault has no effect there; with
    // YesNo it picks No.
    box.setDefaultButton(r.secondIsDefault && second != QMessageBox::NoButton ? second : first);
    box.setEscapeButton(declining);
    // Read and answered at arm's length: text and buttons by the finger rule.
    const FingerRule rule = CurrentFingerRule();
    QFont font = box.font();
    font.setPixelSize(rule.FontPixelsForCaps(font));
    box.setFont(font);
    // The buttons exist only once setStandardButtons has run, so this loop has to come after it.
    for (QAbstractButton* button : box.buttons())
        button->setMinimumSize(2 * rule.TouchPixels(), rule.TouchPixels());
    return shown;
}

namespace {

class OnScreenMessageBox : public MessageBoxService {
public:
    MsgResult Show(const MessageRequest& r) override
    {
        const std::unique_ptr<QMessageBox> shown = MakeOnScreenMessageBox(r);
        QMessageBox& box = *shown;
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: // closed without a choice: the declining answer
            return r.buttons == MsgButtons::Ok ? MsgResult::Ok : r.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
        }
    }
};


// Hands out a reference, so the setter writes the same pointer that the getter and ShowMessage
// read.
MessageBoxService*& InstalledService()
{
    static MessageBoxService* service = nullptr;
    return service;
}

} // namespace

void SetMessageBoxService(MessageBoxService* service)
{
    InstalledService() = service;
}

MessageBoxService* InstalledMessageBoxService()
{
    return InstalledService();
}

MsgResult ShowMessage(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons, bool secondIsDefault)
{
    static OnScreenMessageBox onScreen;
    MessageBoxService* service = InstalledService() ? InstalledService() : &onScreen;
    return service->Show(MessageRequest{owner, text, caption, icon, buttons, secondIsDefault});
}

MsgResult MessageRecorder::Show(const MessageRequest& request)
{
    // Stored before an answer is looked for, so requests answered by default are kept too. The
    // copy holds only the owner's pointer and does not keep that widget alive.
    shown.push_back(request);
    if (!answers.empty()) {
        const MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With no answer queued, secondIsDefault has no say: a box with a Yes button gives Yes, the
    // others Ok.
    return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                              : MsgResult::Ok;
}

} // namespace platform
