#pragma once
// Message boxes as a platform service. On screen they are Qt message boxes;
// tests install a MessageRecorder that keeps every box and answers from a
// script, so no test ever waits for a person.

#include <QString>
#include <deque>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Question, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool secondIsDefault = false; // "No" (or "Cancel") is the default button
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgResult Show(const MessageRequest& request) = 0;
};

// Shows a box through the installed service (Qt's message box by default).
MsgResult ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                      MsgIcon icon = MsgIcon::Information, MsgButtons buttons = MsgButtons::Ok,
                      bool secondIsDefault = false);

// The box the on-screen service shows for a request, built and laid out
// for a finger but not yet shown.
std::unique_ptr<QMessageBox> MakeOnScreenMessageBox(const MessageRequest& request);

// Installs a service; nullptr restores the on-screen one. Not owned.
void SetMessageBoxService(MessageBoxService* service);

// The installed service, or nullptr for the on-screen one.
MessageBoxService* InstalledMessageBoxService();

// Keeps every request; answers from the queue, else the first button
// (Ok or Yes). Installs itself while it lives and then puts back the
// service it replaced, so recorders may nest.
class MessageRecorder : public MessageBoxService {
public:
    MessageRecorder() : previous_(InstalledMessageBoxService()) { SetMessageBoxService(this); }
    ~MessageRecorder() override { SetMessageBoxService(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    MsgResult Show(const MessageRequest& request) override;

    std::vector<MessageRequest> shown;
    std::deque<MsgResult> answers;

private:
    MessageBoxService* previous_;
};

} // namespace platform
