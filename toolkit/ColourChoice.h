#pragma once
// The colour dialog as a platform service: an optional colour to start
// from, the chosen colour out (a device colour, red + 256 * green +
// 65536 * blue), or a cancel. On screen it is a touch-sized dialog of
// colour fields and three sliders (full-screen on small screens); tests
// install a ColourRecorder that keeps each request and answers from a
// script.

#include <QtGlobal>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

struct ColourRequest {
    QWidget* owner = nullptr;
    std::optional<quint32> initial; // none: the dialog starts at black
};

class ColourDialogService {
public:
    virtual ~ColourDialogService() = default;
    // The chosen colour, or nothing when cancelled.
    virtual std::optional<quint32> Show(const ColourRequest& request) = 0;
};

// Shows the dialog through the installed service (the on-screen one by
// default); true with the chosen colour after OK, false when cancelled
// (chosen is then left alone).
bool ChooseColour(const ColourRequest& request, quint32& chosen);

// Installs a service; nullptr restores the on-screen one. Not owned.
void SetColourDialogService(ColourDialogService* service);
ColourDialogService* InstalledColourDialogService();

// Keeps every request; answers from the queue (nothing: cancel), and
// cancels when the queue is empty. Installs itself while it lives.
class ColourRecorder : public ColourDialogService {
public:
    ColourRecorder() : previous(InstalledColourDialogService()) { SetColourDialogService(this); }
    ~ColourRecorder() override { SetColourDialogService(previous); }
    ColourRecorder(const ColourRecorder&) = delete;
    ColourRecorder& operator=(const ColourRecorder&) = delete;
    std::optional<quint32> Show(const ColourRequest& request) override;

    std::vector<ColourRequest> shown;
    std::deque<std::optional<quint32>> answers;

private:
    ColourDialogService* previous;
};

} // namespace platform
