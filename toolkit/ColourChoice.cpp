/*
 * Sends each colour request to one replaceable service pointer and falls back to a dialog run on
 * screen while that pointer is null; the recorder's override answers from its queue and shows
 * nothing.
 */
#include "toolkit/ColourChoice.h"

#include "toolkit/DialogColour.h"

namespace platform {

namespace {

class OnScreenColourDialog : public ColourDialogService {
public:
    std::optional<quint32> Show(const ColourRequest& request) override
    {
        CColourDlg dialog(request.initial.value_or(0), request.owner);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.Colour();
    }
};

ColourDialogService*& InstalledService()
{
    // Handed out by reference, so the setter and the readers share this one pointer; it starts
    // null, which selects the on-screen dialog.
    static ColourDialogService* service = nullptr;
    return service;
}

} // namespace

bool ChooseColour(const ColourRequest& request, quint32& chosen)
{
    static OnScreenColourDialog onScreen;
    ColourDialogService* service = InstalledService() ? InstalledService() : &onScreen;
    const std::optional<quint32> colour = service->Show(request);
    if (!colour)
        return false;
    chosen = *colour;
    return true;
}

void SetColourDialogService(ColourDialogService* service)
{
    InstalledService() = service;
}

ColourDialogService* InstalledColourDialogService()
{
    return InstalledService();
}

std::optional<quint32> ColourRecorder::Show(const ColourRequest& request)
{
    // Kept before the queue is looked at, so a request cancelled for want of answers is still
    // recorded.
    shown.push_back(request);
    if (answers.empty())
        return std::nullopt;
    const std::optional<quint32> answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace platform
