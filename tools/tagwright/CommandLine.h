#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tagwright {

// What the user asked for, as written on the command line. PAGE arguments stay as written
// ("-" included); the tool resolves them against the web.
struct CommandLine {
    enum class Command { Help, Scan, Link, Unlink, Run };

    struct UsageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    Command command = Command::Help;
    QString web;     // a folder, or URL=FOLDER
    QString script;  // the script's path inside the web
    QStringList addPages;
    QStringList removePages;
    bool longListing = false;  // scan --long
    bool quiet = false;        // no status texts

    // args without the program name. Throws UsageError with a message for the user.
    static CommandLine parse(const QStringList& args);
    static QString helpText();
};

}  // namespace tagwright
