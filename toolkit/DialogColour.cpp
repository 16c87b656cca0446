/*
 * Keeps one colour value in step with three sliders and a preview field, in a dialog whose
 * template is built in code instead of being loaded. CreateControl makes the special widgets for
 * the template's ids, then OnInitDialog places them and shows the starting colour. After that a
 * tap on a swatch arrives through OnCommand and a slider move through OnSliderMoved, and both end
 * in ShowColour, the one place that changes the colour after construction. The flag showing stops
 * ShowColour's own slider updates from coming back as moves by the user.
 */
#include "toolkit/DialogColour.h"

#include "platform/ColorRef.h"
#include "toolkit/DialogTouch.h"

#include <QAbstractButton>
#include <QPainter>
#include <QSlider>

namespace {

// Rows: three of colour fields, three sliders, the buttons.
constexpr int kRows = 7;
constexpr int kSwatchColumns = 8;

// The grid's colours: bright, dark and light shades, and greys.
const quint32 kSwatchColours[CColourDlg::kSwatches] = {
    platform::Rgb(255, 0, 0),     platform::Rgb(255, 128, 0),   platform::Rgb(255, 255, 0),
    platform::Rgb(0, 255, 0),     platform::Rgb(0, 255, 255),   platform::Rgb(0, 0, 255),
    platform::Rgb(255, 0, 255),   platform::Rgb(255, 255, 255), platform::Rgb(128, 0, 0),
    platform::Rgb(128, 64, 0),    platform::Rgb(128, 128, 0),   platform::Rgb(0, 128, 0),
    platform::Rgb(0, 128, 128),   platform::Rgb(0, 0, 128),     platform::Rgb(128, 0, 128),
    platform::Rgb(128, 128, 128), platform::Rgb(255, 128, 128), platform::Rgb(255, 192, 128),
    platform::Rgb(255, 255, 128), platform::Rgb(128, 255, 128), platform::Rgb(128, 255, 255),
    platform::Rgb(128, 128, 255), platform::Rgb(189, 186, 165), platform::Rgb(0, 0, 0),
};

// A field of one colour that reports a tap as a click.
class ColourField : public QAbstractButton {
public:
    explicit ColourField(quint32 fieldColour) : fill(platform::ToQColor(fieldColour)) {}
    void SetFill(const QColor& colour)
    {
        fill = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), fill);
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given,
        // so it is made one smaller to stay within the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // The field the keys are on.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            // The pen is 3 wide and centred on its line: inset by 1, it covers pixels 0 to 2 and
            // so hides the dark border.
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

private:
    QColor fill;
};

// Its texts are translated as a template's are, with the dialog's id as context.
platform::DialogTemplate ColourTemplate()
{
    auto control = [](int id, const char* kind, const char* caption) {
        platform::ControlTemplate c;
        c.id = id;
        c.kind = QString::fromLatin1(kind);
        c.caption = QString::fromLatin1(caption);
        c.rect = QRect(0, 0, 1, 1); // laid out for the screen when it opens
        c.tabStop = true;
        return c;
    };
    platform::DialogTemplate t;
    t.id = 32002;
    t.size = QSize(1, 1);
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and returns it unchanged.
    // Its context repeats the id above, so the two must change together.
    t.title = QString::fromLatin1(QT_TRANSLATE_NOOP("dialog 32002", "Colour"));
    t.styles = {QStringLiteral("caption")};
    // The order of these controls is also the order in which CDialog's focus chain visits them.
    for (int i = 0; i < CColourDlg::kSwatches; ++i)
        t.controls.push_back(control(CColourDlg::kFirstSwatchId + i, "custom", ""));
    for (int channel = 0; channel < 3; ++channel)
        t.controls.push_back(control(CColourDlg::kRedId + channel, "custom", ""));
    t.controls.push_back(control(CColourDlg::kPreviewId, "custom", ""));
    t.controls.push_back(control(IDOK, "button", QT_TRANSLATE_NOOP("dialog 32002", "OK")));
    t.controls.push_back(control(IDCANCEL, "button", QT_TRANSLATE_NOOP("dialog 32002", "Cancel")));
    return t;
}

} // namespace

// Only the low 24 bits are kept, the three channels that the sliders can express: 0xFF0000FF
// becomes 0x0000FF.
CColourDlg::CColourDlg(quint32 initial, QWidget* parent) : CDialog(ColourTemplate(), parent), colour(initial & 0xFFFFFF)
{
}

quint32 CColourDlg::SwatchColour(int index)
{
    // An index outside 0 to 23 gives 0 and does not read past the table.
    return index >= 0 && index < kSwatches ? kSwatchColours[index] : 0;
}

QWidget* CColourDlg::CreateControl(const platform::ControlTemplate& c)
{
    if (c.id >= kFirstSwatchId && c.id < kFirstSwatchId + kSwatches)
        return new ColourField(SwatchColour(c.id - kFirstSwatchId));
    if (c.id == kPreviewId) {
        auto* preview = new ColourField(colour);
        // Touches pass through the preview, so it shows a colour but cannot be tapped like a
        // swatch.
        preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        return preview;
    }
    if (c.id >= kRedId && c.id < kRedId + 3) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 255);
        connect(slider, &QSlider::valueChanged, this, &CColourDlg::OnSliderMoved);
        return slider;
    }
    return nullptr;
}

QSlider& CColourDlg::Slider(int channel) const
{
    // The channel is not checked: it must be 0 to 2, the ids for which CreateControl made a
    // QSlider.
    return ControlAs<QSlider>(kRedId + channel);
}

bool CColourDlg::OnInitDialog()
{
    Layout();
    // The preview was created with the colour, but new sliders stand at 0 and are moved to it
    // here.
    ShowColour(colour);
    return true;
}

void CColourDlg::Layout()
{
    const platform::TouchLayout layout = platform::ApplyTouchLayout(*this, kRows);

    const int m = layout.margin;
    const int row = layout.row;
    const int w = layout.dialog.width();
    // Eight fields need nine margins: with w = 480 and m = 8 each is (480 - 72) / 8 = 51 wide. A
    // remainder of the division stays free at the right.
    const int fieldWidth = (w - (kSwatchColumns + 1) * m) / kSwatchColumns;
    for (int i = 0; i < kSwatches; ++i) {
        const int column = i % kSwatchColumns, line = i / kSwatchColumns;
        Control(kFirstSwatchId + i).setGeometry(m + column * (fieldWidth + m), m + line * (row + m), fieldWidth, row);
    }
    // The handle is as wide as a fingertip.
    const QString handle = QStringLiteral("QSlider::groove:horizontal { height: %1px; background: palette(mid); }"
                                          "QSlider::handle:horizontal { width: %2px; margin: -%3px 0;"
                                          " background: palette(button); border: 1px solid palette(dark); }")
                               .arg(row / 4)
                               .arg(row)
                               .arg((row - row / 4) / 2);
    for (int channel = 0; channel < 3; ++channel) {
        QSlider& slider = Slider(channel);
        // With row = 40 the groove is 10 high and the margin -15, so the handle is 10 + 2 * 15 =
        // 40 high, a whole row.
        slider.setStyleSheet(handle);
        slider.setGeometry(m, m + (3 + channel) * (row + m), w - 2 * m, row);
    }
    const int buttonsTop = m + 6 * (row + m);
    const int third = (w - 4 * m) / 3;
    Control(kPreviewId).setGeometry(m, buttonsTop, third, row);
    Control(IDOK).setGeometry(2 * m + third, buttonsTop, third, row);
    // Cancel takes what the division by 3 left over. With w = 480 and m = 8 the others are 149
    // wide and Cancel 150, ending at 472, one margin from the edge.
    Control(IDCANCEL).setGeometry(3 * m + 2 * third, buttonsTop, w - 4 * m - 2 * third, row);
}

void CColourDlg::ShowColour(quint32 newColour)
{
    colour = newColour;
    const QColor shown = platform::ToQColor(colour);
    showing = true; // the sliders follow the colour without changing it back
    // Without the flag, each slider that changes would call back with a mixture of new and old
    // channels, and that mixture would be stored and painted.
    Slider(0).setValue(shown.red());
    Slider(1).setValue(shown.green());
    Slider(2).setValue(shown.blue());
    showing = false;
    // The cast is unchecked and relies on CreateControl making a ColourField for this id.
    static_cast<ColourField&>(Control(kPreviewId)).SetFill(shown);
}

void CColourDlg::OnSliderMoved()
{
    if (showing)
        return;
    ShowColour(platform::Rgb(Slider(0).value(), Slider(1).value(), Slider(2).value()));
}

void CColourDlg::OnCommand(int id, int notification)
{
    // Everything else, OK and Cancel included, goes on to the base class.
    if (notification == BN_CLICKED && id >= kFirstSwatchId && id < kFirstSwatchId + kSwatches)
        ShowColour(SwatchColour(id - kFirstSwatchId));
    else
        CDialog::OnCommand(id, notification);
}
