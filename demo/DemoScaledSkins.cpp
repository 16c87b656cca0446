#include "DemoScaledSkins.h"

#include "core/IniStore.h"
#include "mainscreen/SkinLook.h"
#include "mainscreen/SkinOrder.h"
#include "platform/Device.h"
#include "toolkit/MessageBox.h"
#include "skineditor/SkinScaling.h"

#include <cstdio>

namespace demo {

namespace {

// The store reports a file it cannot open in a message box; here there is
// no screen, so the message goes to stderr and counts as a failure.
class MessagesToStderr : public platform::MessageBoxService {
public:
    MessagesToStderr() { platform::SetMessageBoxService(this); }
    ~MessagesToStderr() override { platform::SetMessageBoxService(nullptr); }
    platform::MsgResult Show(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "vorndek_demo_pictures: %s\n", qPrintable(request.text));
        failed = true;
        return platform::MsgResult::Ok;
    }
    bool failed = false;
};

} // namespace

const QList<QSize>& ScaledScreens()
{
    static const QList<QSize> sizes = {QSize(1024, 600), QSize(1280, 720)};
    return sizes;
}

bool WriteScaledSkins(const QString& deviceRoot, const QStringList& skinFolders)
{
    platform::Device::Open(deviceRoot);
    MessagesToStderr messages;
    const QSize from(800, 480);
    const QString skinRoot = CIniStore::FolderPath(kFolderData) + QStringLiteral("\\Skin\\");
    for (const QString& folder : skinFolders) {
        const QString skinFolder = skinRoot + folder + QLatin1Char('\\');
        CIniStore skin;
        skin.Load(nullptr, SkinFileForScreen(skinFolder, from));
        // Every button of the demo's description has its place, so the
        // rectangles the menu shows are the stored ones.
        SkinRects rects;
        for (int i = 0; i < kSkinButtonCount; ++i) {
            const auto rect = StoredButtonRect(skin, SkinSection(i));
            if (!rect) {
                std::fprintf(stderr, "vorndek_demo_pictures: %s has no place for %s\n", qPrintable(folder),
                             qPrintable(SkinSection(i)));
                return false;
            }
            rects[i] = *rect;
        }
        for (const QSize& to : ScaledScreens()) {
            CIniStore scaled = ScaledSkin(skin, rects, from, to);
            scaled.Save(nullptr, SkinFileForScreen(skinFolder, to));
        }
        if (messages.failed)
            return false;
    }
    return true;
}

} // namespace demo
