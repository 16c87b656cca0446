/*
 * Runs a slide show that opens with a logo and then steps through a list of picture names on a
 * timer. One image object holds whatever is on screen: loading replaces its content, and OnPaint
 * stretches it over the screen. The names are collected once at the opening, so files added later
 * are not seen.
 */
#include "screens/ImageViewDlg.h"

#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "platform/DeviceFs.h"

#include <QMouseEvent>
#include <QPainter>

CImageViewDlg::CImageViewDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

CImageViewDlg::~CImageViewDlg() = default;

bool CImageViewDlg::OnInitDialog()
{
    const CIniStore& settings = MainConfig();
    setGeometry(0, 0, ScreenWidth(), ScreenHeight());
    image = std::make_unique<CSkinImage>(QSize(ScreenWidth(), ScreenHeight()));

    QString logo = settings.Get(config::kImage, config::kLogoFile, QString());
    if (logo.isEmpty())
        logo = settings.FolderPath(kFolderData) + QStringLiteral("\\logo.bmp");
    if (image->Load(logo))
        update();

    pictureCount = 0;
    currentIndex = 0;
    pictureFolder = settings.FolderPath(kFolderPicture);
    pictureCount = CollectSlidePictures(platform::fs::Find(pictureFolder + QStringLiteral("\\*.*")), pictureNames);
    // The timer starts only when there is a picture, which also keeps ShowNextPicture from taking
    // a remainder by zero.
    if (pictureCount > 0) {
        // The logo has its own delay: a setting of "10" keeps it for 10000 ms, an empty one for
        // 7000 ms.
        const int firstDelay = SlideTimeMs(settings.Get(config::kImage, config::kLogoDispTime, QString()), kDefaultLogoMs);
        slideInterval = SlideTimeMs(settings.Get(config::kImage, config::kRefreshTime, QString()), kDefaultSlideMs);
        SetTimer(kSlideTimer, firstDelay);
    }
    // Without pictures the logo stays until a tap.
    return true;
}

void CImageViewDlg::OnTimer(int)
{
    // Setting the timer anew replaces the logo's delay with the slide interval, and starts
    // counting only after the picture has been loaded.
    KillTimer(kSlideTimer);
    ShowNextPicture();
    SetTimer(kSlideTimer, slideInterval);
}

void CImageViewDlg::ShowNextPicture()
{
    // A picture that cannot be loaded leaves the previous one on screen.
    if (image && image->Load(pictureFolder + QLatin1Char('\\') + pictureNames[currentIndex]))
        update();
    // The index moves on even after a failed load, so a bad file costs one interval and cannot
    // stop the show; three pictures run 0, 1, 2, 0.
    currentIndex = (currentIndex + 1) % pictureCount;
}

void CImageViewDlg::OnPaint(QPainter& painter)
{
    // Close releases the image, so a paint arriving after it finds a null pointer here.
    if (image && image->IsLoaded())
        image->Draw(painter, 0, 0, ScreenWidth(), ScreenHeight());
}

void CImageViewDlg::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Close();
}

void CImageViewDlg::Close()
{
    KillTimer(kSlideTimer);
    image.reset();
    EndDialog(0);
}
