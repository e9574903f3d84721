#pragma once

#include <QObject>
#include <string>

#include "peripherals/mail_message.h"

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// Hands messages to the desktop's mail program ("xdg-email", run with an argument list, never
// through a shell), whose compose window the user sends from. A text too long for a command
// line goes as an attached copy. A program that cannot start or ends with a failure is told
// as failurePrefix and the reason.
class MailSender : public QObject {
    Q_OBJECT
  public:
    MailSender(UserInteraction& ui, QObject* parent = nullptr);

    void SetProgram(std::string program) { program_ = std::move(program); }
    void Send(const MailMessage& message, const std::string& failurePrefix);

  private:
    UserInteraction& ui_;
    std::string program_ = "xdg-email";
};

}  // namespace quodex::gui
