/*
 * Starts one child process per message and reports failures to the user. Send returns once the
 * start is requested; the outcome arrives later in the signal handlers, which is why they hold
 * copies of the prefix and program name. Each message has its own QProcess, so sends may overlap.
 */
#include "peripherals/mail_sender.h"

#include <QProcess>

#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/text_file.h"
#include "app/user_interaction.h"

namespace quodex::gui {

MailSender::MailSender(UserInteraction& ui, QObject* parent) : QObject(parent), ui_(ui) {}

void MailSender::Send(const MailMessage& message, const std::string& failurePrefix) {
    std::string bodyCopy;
    // A body of exactly the limit needs no copy. If the copy cannot be written, no program is
    // started.
    if (message.body.size() > kMailBodyLimit) {
        bodyCopy = JoinPath(TempFolder(), BaseName(message.subject) + ".txt");
        if (Status written = ReplaceFileContents(bodyCopy, message.body); !written) {
            ShowError(ui_, failurePrefix + written.error());
            return;
        }
    }
    QStringList arguments;
    for (const std::string& argument : XdgEmailArguments(message, bodyCopy))
        arguments << QString::fromStdString(argument);
    auto* process = new QProcess(this);
    // Merges error output into the text that the finished handler reads for its message.
    process->setProcessChannelMode(QProcess::MergedChannels);
    const std::string program = program_;
    // A process that fails to start never emits finished, so this handler must also delete it.
    // After a crash both signals come, and a second deleteLater is harmless.
    connect(process, &QProcess::errorOccurred, this,
            [this, process, failurePrefix, program](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart)
                    ShowError(ui_, failurePrefix + " " + program + " could not be started (" +
                                       process->errorString().toStdString() + ")");
                process->deleteLater();
            });
    connect(process, &QProcess::finished, this,
            [this, process, failurePrefix, program](int code, QProcess::ExitStatus) {
                if (code != 0)
                    ShowError(ui_, failurePrefix + " " + program + " ended with " +
                                       std::to_string(code) + ": " +
                                       process->readAll().trimmed().toStdString());
                process->deleteLater();
            });
    process->start(QString::fromStdString(program), arguments);
}

}  // namespace quodex::gui
