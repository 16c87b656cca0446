#pragma once
// The menu on a temporary device, for the main screen's tests: its
// configuration and skin files as the device stores them, pictures, device
// programs, running it modally on a controlled clock and touching its
// buttons by section name.

#include "RecordingScreens.h"
#include "TempDevice.h"
#include "test_screens_helpers.h"

#include "mainscreen/MainMenuDlg.h"
#include "mainscreen/SkinOrder.h"
#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::ManualClock;
using platform::MessageRecorder;
using platform::MsgIcon;

namespace {

const QString kProgramFolder = QStringLiteral("\\Storage Card\\VornDek");
const QString kSkinRoot = QStringLiteral("\\Storage Card\\VornDek\\Skin\\");
const QString kSharedFolder = QStringLiteral("\\Storage Card\\VornDek\\Skin\\_Background\\");

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// INI text as the device stores it: CR LF line ends, code page 949.
QByteArray IniText(const QStringList& lines)
{
    return platform::codepage::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 949);
}

int ControlOf(const char* section)
{
    return SkinButtons()[SkinIndexOfSection(QString::fromLatin1(section))].controlId;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : clock(QDateTime(QDate(2026, 3, 4), QTime(0, 5, 8))) { SetScreenSize(800, 480); }

    void Config(const QStringList& lines) { device.write(kProgramFolder + QStringLiteral("\\VornDek.ini"), IniText(lines)); }
    void Skin(const QStringList& lines, const QString& name = QStringLiteral("Default"),
              const QString& size = QStringLiteral("800x480"))
    {
        device.write(SkinFile(name, size), IniText(lines));
    }
    static QString SkinFile(const QString& name = QStringLiteral("Default"), const QString& size = QStringLiteral("800x480"))
    {
        return kSkinRoot + name + QStringLiteral("\\skin") + size + QStringLiteral(".ini");
    }
    QString SkinFileText(const QString& name = QStringLiteral("Default"))
    {
        return platform::codepage::Decode(device.read(SkinFile(name)), 949);
    }
    // A picture of one colour with a one-pixel white frame, so the
    // automatic key colour leaves the frame out.
    void Picture(const QString& devicePath, QColor colour, QSize size = QSize(62, 62))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(QRect(QPoint(1, 1), size - QSize(2, 2)), colour);
        ASSERT_TRUE(image.save(device.host(devicePath), "PNG"));
    }
    // A program of the device: a script that leaves a mark beside itself.
    QString Program(const QString& devicePath)
    {
        return device.writeProgram(devicePath, "echo started > \"$0.started\"\n") + QStringLiteral(".started");
    }
    // Runs the menu modally; the steps drive it, then it is ended if still open.
    int Run(CMainMenuDlg& menu, const std::function<void()>& steps) { return RunModally(menu, steps); }
    bool Touch(CMainMenuDlg& menu, const char* section) { return platform::PressControl(menu, ControlOf(section)); }
    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& m : messages.shown)
            texts.push_back(m.text);
        return texts;
    }

    TempDevice device;
    ManualClock clock;
    MessageRecorder messages;
    RecordingMenuScreens screens;
};

} // namespace

