#pragma once
// The slide show (dialog 144): the logo first, then after a delay the
// pictures of the device's picture folder one after another, each stretched
// over the whole screen, in an endless loop. A tap anywhere ends it.
//
// Every picture is decoded for the screen size, never at full size, and a
// picture already held (the only one of a folder with one) is not decoded
// again.

#include "controls/SkinImage.h"
#include "toolkit/Dialog.h"
#include "screens/SlideShow.h"

#include <memory>

class CImageViewDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 144;
    static constexpr int kSlideTimer = 1;
    static constexpr int kDefaultLogoMs = 7000;
    static constexpr int kDefaultSlideMs = 5000;

    explicit CImageViewDlg(QWidget* parent = nullptr);
    ~CImageViewDlg() override;

    int slideInterval = kDefaultSlideMs;
    int pictureCount = 0;
    int currentIndex = 0; // the next picture to show
    SlidePictureNames pictureNames;
    std::unique_ptr<CSkinImage> image;

protected:
    bool OnInitDialog() override;
    void OnTimer(int id) override;
    void OnPaint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Enter and Escape close the screen as a tap does.
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    void Close();
    void ShowNextPicture();

    QString pictureFolder;
};
