#pragma once
// The on-screen colour dialog: a grid of colour fields to tap, a slider for
// each of red, green and blue, a field that shows the colour, and OK and
// Cancel.

#include "toolkit/Dialog.h"

class QSlider;

class CColourDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kFirstSwatchId = 1200;
    static constexpr int kSwatches = 24;
    static constexpr int kRedId = 1230; // then green and blue
    static constexpr int kPreviewId = 1240;

    explicit CColourDlg(quint32 initial, QWidget* parent = nullptr);

    // The colour shown, as a device colour.
    quint32 Colour() const { return colour; }
    // The colour of a field of the grid.
    static quint32 SwatchColour(int index);
    QSlider& Slider(int channel) const; // 0 red, 1 green, 2 blue

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void Layout();
    void ShowColour(quint32 newColour);
    void OnSliderMoved();

    quint32 colour;
    bool showing = false;
};
