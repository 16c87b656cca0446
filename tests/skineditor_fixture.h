#pragma once
// The menu in skin edit mode on a temporary 800 x 480 device, for the
// skin editor's tests: a skin of all 22 sections with pictures and keys the
// launcher does not know, the menu's screens recorded except the two skin
// editors (the real ones), and a settings sheet that closes with Save and
// its edit box ticked. Helpers touch the menu's buttons by section and run
// a layout editor inside a touch.

#include "RecordingScreens.h"
#include "TempDevice.h"
#include "test_screens_helpers.h"
#include "test_ini_entries.h"

#include "app/AppScreens.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "skineditor/ButtonLayoutDlg.h"
#include "skineditor/SkinPropsDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <functional>

namespace skineditor_test {

inline const QString kData = QStringLiteral("\\Storage Card\\VornDek");
inline const QString kSkinFolder = QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\");
inline const QString kSharedFolder = QStringLiteral("\\Storage Card\\VornDek\\Skin\\_Background\\");
inline const QString kSkinFile = kSkinFolder + QStringLiteral("skin800x480.ini");

// Where the skin puts its buttons (skin order), as a skin for 800 x 480.
inline const SkinRects kSkinRects = {
    QRect(16, 12, 240, 60),                                                     // logo
    QRect(28, 132, 232, 150), QRect(284, 132, 232, 150), QRect(540, 132, 232, 150), // large
    QRect(28, 300, 232, 150), QRect(284, 300, 232, 150), QRect(540, 300, 232, 150),
    QRect(410, 12, 54, 54), QRect(474, 12, 54, 54), QRect(538, 12, 54, 54), // small
    QRect(602, 12, 54, 54), QRect(666, 12, 54, 54), QRect(730, 12, 54, 54),
    QRect(16, 80, 40, 40), QRect(64, 80, 40, 40), QRect(112, 80, 40, 40), // etc
    QRect(160, 80, 40, 40), QRect(208, 80, 40, 40), QRect(256, 80, 40, 40),
    QRect(410, 72, 182, 30), QRect(602, 72, 182, 30), QRect(160, 102, 624, 28), // date, time, message
};

inline QString Place(const QRect& r)
{
    return QStringLiteral("Position=%1,%2\r\nSize=%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The skin file's text: every section with its place, pictures for the
// logo and the first large button, two visible and four hidden extra buttons, caption
// colours and sizes, and keys and a section that only other tools read.
inline QString SkinText()
{
    QStringList lines = {
        QStringLiteral("[Main]"), QStringLiteral("SkinName=Night Drive"), QStringLiteral("LoadPosition=Y"),
        QStringLiteral("DefTransColor=255,0,255"), QStringLiteral("Author=홍길동"),
        QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_dusk.png"),
    };
    for (int i = 0; i < kSkinButtonCount; ++i) {
        lines << QLatin1Char('[') + SkinSection(i) + QLatin1Char(']') << Place(kSkinRects[i]);
        if (i == kLogoIndex)
            lines << QStringLiteral("UpImageFile=LOGO_white.png");
        if (i == 1) {
            lines << QStringLiteral("UpImageFile=navi.png") << QStringLiteral("DownImageFile=navi_down.png")
                  << QStringLiteral("TransColor=255,0,255") << QStringLiteral("Comment=kept as it is");
        }
        if (i == kFirstEtcIndex)
            lines << QStringLiteral("Visible=Y") << QStringLiteral("Action=PREVBGND");
        if (i == kFirstEtcIndex + 1)
            lines << QStringLiteral("Visible=y");
        if (i == kFirstEtcIndex + 2)
            lines << QStringLiteral("Visible=N");
        if (i == kDateIndex || i == kTimeIndex)
            lines << QStringLiteral("TextColor=235,240,255") << QStringLiteral("TextSize=22");
        if (i == kMessageIndex)
            lines << QStringLiteral("TextSize=20");
    }
    lines << QStringLiteral("[Extra]") << QStringLiteral("Note=a section nobody here reads");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A list's entries in order.
inline QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

// The skin editors are the real ones; every other entry is recorded.
class SkinEditingScreens : public RecordingMenuScreens {
public:
    SkinEditingScreens() { settingsOutcome = SettingsSheetOutcome{true, true}; }
    bool CreateSkinPropertiesEditor(QWidget* owner, IMenuSkinView& skin) override
    {
        RecordingMenuScreens::CreateSkinPropertiesEditor(owner, skin);
        return app.CreateSkinPropertiesEditor(owner, skin);
    }
    void OpenLayoutEditor(QWidget* owner, IMenuSkinView& skin, const QString& section) override
    {
        RecordingMenuScreens::OpenLayoutEditor(owner, skin, section);
        app.OpenLayoutEditor(owner, skin, section);
    }

private:
    CAppScreens app;
};

class SkinEditorTest : public ::testing::Test {
protected:
    SkinEditorTest() : clock(QDateTime(QDate(2026, 3, 4), QTime(9, 30))) { SetScreenSize(800, 480); }

    void SetUp() override
    {
        Config({QStringLiteral("[Skin]"), QStringLiteral("SkinName=Default"), QStringLiteral("BgndAutoChange=Y"),
                QStringLiteral("BgndChangeTime=5")});
        Picture(kSkinFolder + QStringLiteral("navi.png"), QColor(0, 90, 200), QSize(232, 150));
        Picture(kSkinFolder + QStringLiteral("navi_down.png"), QColor(0, 40, 120), QSize(232, 150));
        Picture(kSkinFolder + QStringLiteral("bg_dusk.png"), QColor(40, 40, 90), QSize(800, 480));
        Picture(kSkinFolder + QStringLiteral("Background2.PNG"), QColor(90, 40, 40), QSize(80, 48));
        Picture(kSkinFolder + QStringLiteral("btn_music.png"), QColor(200, 200, 0), QSize(54, 54));
        Picture(kSkinFolder + QStringLiteral("LOGO_white.png"), QColor(250, 250, 250), QSize(240, 60));
        Picture(kSkinFolder + QStringLiteral("Sky Blue.JPG"), QColor(120, 180, 250), QSize(80, 48));
        Picture(kSharedFolder + QStringLiteral("ocean.png"), QColor(0, 120, 160), QSize(80, 48));
        device.write(kSkinFolder + QStringLiteral("readme.txt"), "not a picture");
        WriteSkin(SkinText());
    }

    void Config(const QStringList& lines)
    {
        device.write(kData + QStringLiteral("\\VornDek.ini"), DeviceText(lines.join(QStringLiteral("\r\n"))));
    }
    static QByteArray DeviceText(const QString& text) { return platform::codepage::Encode(text, 949); }
    void WriteSkin(const QString& text, const QString& file = kSkinFile) { device.write(file, DeviceText(text)); }
    QByteArray SkinBytes(const QString& file = kSkinFile) const { return device.read(file); }
    // A picture of one colour in a white frame three pixels wide, which the
    // automatic key colour leaves out.
    void Picture(const QString& devicePath, QColor colour, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(QRect(QPoint(3, 3), size - QSize(6, 6)), colour);
        ASSERT_TRUE(image.save(device.host(devicePath), "PNG"));
    }

    // Runs the menu; the steps drive it, then it is ended.
    void Run(CMainMenuDlg& menu, const std::function<void()>& steps) { RunModally(menu, steps); }
    static bool Touch(CMainMenuDlg& menu, const QString& section)
    {
        return platform::PressControl(menu, SkinButtons()[SkinIndexOfSection(section)].controlId);
    }
    // CONFIG, whose sheet closes with Save and the edit box ticked; the
    // properties editor it opens.
    static CSkinPropsDlg* EnterEditMode(CMainMenuDlg& menu)
    {
        Touch(menu, QStringLiteral("ButtonSmall5"));
        return menu.findChild<CSkinPropsDlg*>();
    }
    // Touches the button of section, which opens its layout editor; steps
    // run while the editor is open, which is then cancelled if still open.
    // False when no editor opened.
    static bool WithLayoutEditor(CMainMenuDlg& menu, const QString& section,
                                 const std::function<void(CButtonLayoutDlg&)>& steps)
    {
        return WithLayoutEditorAfter([&] { Touch(menu, section); }, steps);
    }
    // The same for a touch made by `touching` (a finger that slides, say).
    static bool WithLayoutEditorAfter(const std::function<void()>& touching,
                                      const std::function<void(CButtonLayoutDlg&)>& steps)
    {
        bool opened = false;
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            auto* editor = qobject_cast<CButtonLayoutDlg*>(&shown);
            ASSERT_NE(editor, nullptr);
            opened = true;
            steps(*editor);
            if (editor->isVisible())
                editor->EndDialog(IDCANCEL);
        });
        touching();
        return opened;
    }
    static void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TempDevice device;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    SkinEditingScreens screens;
};

} // namespace skineditor_test
