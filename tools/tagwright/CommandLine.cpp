/*
 * Turns the tool's arguments into a CommandLine and throws UsageError for any mistake. parse()
 * splits args into options and positional words, and alongside the positional words it keeps
 * runSwitches, which holds "--add" or "--remove" where the word is such a switch and "" elsewhere.
 * Both lists are trimmed together so their indexes stay aligned. After the command word, WEB and
 * SCRIPT, the remaining words go to addPages or removePages according to the command; run's words
 * are placed by placeRunPages. checkStdinUse runs last on the result.
 */
#include "CommandLine.h"

namespace tagwright {

namespace {

[[noreturn]] void usage(const QString& message)
{
    throw CommandLine::UsageError(message.toStdString());
}

CommandLine::Command commandOf(const QString& word)
{
    using C = CommandLine::Command;
    if (word == QLatin1String("scan"))
        return C::Scan;
    if (word == QLatin1String("link"))
        return C::Link;
    if (word == QLatin1String("unlink"))
        return C::Unlink;
    if (word == QLatin1String("run"))
        return C::Run;
    if (word == QLatin1String("help"))
        return C::Help;
    // usage() always throws, so control never falls off the end here.
    usage(QStringLiteral("unknown command \"%1\"").arg(word));
}

// Pages of a run go to the queue named by the latest --add or --remove.
void placeRunPages(CommandLine& line, const QStringList& words, const QStringList& switches)
{
    // Null until the first switch, so a page before any switch is a usage error. "--add a --remove
    // b c" puts a in addPages and b and c in removePages.
    QStringList* target = nullptr;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The switch words are in words too; they only change the target and are never appended.
        if (switches[i] == QLatin1String("--add"))
            target = &line.addPages;
        else if (switches[i] == QLatin1String("--remove"))
            target = &line.removePages;
        else if (!target)
            usage(QStringLiteral("run: put each PAGE after --add or --remove (\"%1\")").arg(words[i]));
        else
            target->append(words[i]);
    }
}

void checkStdinUse(const CommandLine& line)
{
    // Counts "-" over both lists together, so "link WEB SCRIPT - -" counts 2 and fails.
    const qsizetype dashes = line.addPages.count(QStringLiteral("-")) + line.removePages.count(QStringLiteral("-"));
    if (dashes > 1)
        usage(QStringLiteral("\"-\" (pages from standard input) can be given only once"));
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& args)
{
    CommandLine line;
    QStringList positional;
    QStringList runSwitches;  // parallel to the words after WEB SCRIPT in a run: the switch or ""
    bool sawRunSwitch = false;
    bool optionsEnded = false;
    for (const QString& arg : args) {
        // Only words longer than "--" are long options. A bare "--" falls to the check below.
        // After "--", every word, "--add" included, is positional with an empty switch.
        if (!optionsEnded && arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            // Help returns at once, so arguments after it are never looked at; an unknown option
            // before it has already thrown.
            if (arg == QLatin1String("--help")) {
                line.command = Command::Help;
                return line;
            }
            if (arg == QLatin1String("--long"))
                line.longListing = true;
            else if (arg == QLatin1String("--quiet"))
                line.quiet = true;
            else if (arg == QLatin1String("--add") || arg == QLatin1String("--remove")) {
                // Switches also go into positional, so placeRunPages meets them in order among the
                // pages; runSwitches marks which words they are.
                positional.append(arg);
                runSwitches.append(arg);
                sawRunSwitch = true;
                continue;
            } else
                usage(QStringLiteral("unknown option \"%1\"").arg(arg));
            continue;
        }
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // These are the only short options. Any other word starting with "-", including "-"
        // itself, is positional.
        if (!optionsEnded && (arg == QLatin1String("-h") || arg == QLatin1String("-q"))) {
            if (arg == QLatin1String("-h")) {
                line.command = Command::Help;
                return line;
            }
            line.quiet = true;
            continue;
        }
        positional.append(arg);
        runSwitches.append(QString());
    }

    if (positional.isEmpty())
        usage(QStringLiteral("no command given"));
    // takeFirst and removeFirst keep the two lists aligned. A switch given first is taken as the
    // command word, so "--add a run" fails as the unknown command "--add".
    line.command = commandOf(positional.takeFirst());
    runSwitches.removeFirst();
    if (line.command == Command::Help)
        return line;
    // WEB and SCRIPT must be the two words after the command, and neither may be a switch. "run
    // web --add p" fails here because the second word is "--add".
    if (positional.size() < 2 || !runSwitches[0].isEmpty() || !runSwitches[1].isEmpty())
        usage(QStringLiteral("WEB and SCRIPT are needed"));
    line.web = positional.takeFirst();
    line.script = positional.takeFirst();
    runSwitches.remove(0, 2);

    // A switch given after "--" is positional and does not set sawRunSwitch, so it is not caught
    // here.
    if (sawRunSwitch && line.command != Command::Run)
        usage(QStringLiteral("--add and --remove belong to \"run\""));
    if (line.longListing && line.command != Command::Scan)
        usage(QStringLiteral("--long belongs to \"scan\""));

    switch (line.command) {
    case Command::Scan:
        if (!positional.isEmpty())
            usage(QStringLiteral("scan takes only WEB and SCRIPT"));
        break;
    case Command::Link:
    case Command::Unlink:
        if (positional.isEmpty())
            usage(QStringLiteral("name at least one PAGE, or \"-\" to read pages from standard input"));
        (line.command == Command::Link ? line.addPages : line.removePages) = positional;
        break;
    case Command::Run:
        // Without this check, "run WEB SCRIPT" with no pages would pass with both queues empty,
        // because placeRunPages accepts an empty list.
        if (!sawRunSwitch)
            usage(QStringLiteral("run needs --add PAGE... or --remove PAGE..."));
        placeRunPages(line, positional, runSwitches);
        break;
    case Command::Help:
        break;
    }
    // Reached by every command except Help; for scan both lists are empty, so it passes.
    checkStdinUse(line);
    return line;
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Usage:\n"
        "  tagwright scan [--long] WEB SCRIPT\n"
        "  tagwright link WEB SCRIPT PAGE...\n"
        "  tagwright unlink WEB SCRIPT PAGE...\n"
        "  tagwright run WEB SCRIPT [--add PAGE...] [--remove PAGE...]\n"
        "  tagwright --help\n"
        "\n"
        "Links one script file into pages of a web, unlinks it, or finds the pages that link it.\n"
        "Every other byte of a page is kept, and each page is saved as a whole or not at all.\n"
        "\n"
        "Commands:\n"
        "  scan    Print each page that links SCRIPT, one a line, as its path inside the web,\n"
        "          in the order of the scan (a folder's own pages before its subfolders).\n"
        "          A page links the script when one of its SCRIPT elements has a src that,\n"
        "          read from the page's folder, leads to the script (\"\\\" counts as \"/\";\n"
        "          letter case counts). Pages are .htm, .html, .asp and .aspx files.\n"
        "          --long prints name, \"Located In\" folder and URL, separated by tabs.\n"
        "  link    Insert <SCRIPT LANGUAGE=\"JavaScript\" src=\"...\"></SCRIPT> (\"VBScript\" unless\n"
        "          the script ends in \"js\") with a src relative to the page, as the last thing\n"
        "          in the page's head. A page that already links the script is left as it is.\n"
        "  unlink  Remove every SCRIPT element of the page that links the script.\n"
        "  run     Link the --add pages, then unlink the --remove pages, as \"Execute\" does.\n"
        "\n"
        "Arguments:\n"
        "  WEB     The web's folder, or URL=FOLDER to open FOLDER as the web published at the\n"
        "          http: URL (for example http://www.example.com/site=/srv/site).\n"
        "  SCRIPT  The script's path inside the web, \"/\" between folders (js/menu.js).\n"
        "  PAGE    A page's path inside the web (docs/index.htm) or a URL of the web.\n"
        "          \"-\" reads pages from standard input, one a line, so\n"
        "            tagwright scan WEB SCRIPT | tagwright unlink WEB SCRIPT -\n"
        "          unlinks the script from every page that links it.\n"
        "\n"
        "Options:\n"
        "  --long       scan: name, folder and URL of each page\n"
        "  -q, --quiet  no status texts on standard error\n"
        "  -h, --help   this text\n"
        "  --           the arguments that follow are not options\n"
        "\n"
        "Progress (\"Processing PAGE\", \"Parsing PAGE\") goes to standard error, with a progress\n"
        "bar when standard error is a terminal. Pages are changed one after another; when one\n"
        "fails, the message names it and the cause, the pages finished before it stay saved,\n"
        "and no later page is touched.\n"
        "\n"
        "Exit status: 0 success; 1 an error (the message is on standard error); 2 a usage error.\n");
}

}  // namespace tagwright
