// quorbit-calc: the scan calculation for scripts and whole collections, on
// the same calculation core as the window. One job (the default), `batch`
// for a CSV file of jobs and `needs` for the reverse question.

#include "cli/BatchCommand.h"
#include "cli/ExitCode.h"
#include "cli/IcuTranscoder.h"
#include "cli/JobOptions.h"
#include "cli/JobReport.h"
#include "cli/NeedsCommand.h"
#include "plan/BatchColumns.h"
#include "plan/OptionRefusal.h"
#include "plan/SizeText.h"
#include "version/Version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

using namespace quorbit::cli;

namespace {

// These exit codes are the kExit constants returned by Run and main.
constexpr const char* kExamples = R"(Examples:
  quorbit-calc --width 7.4 --height 8.6 --in --scan 600 --depth 24 --print 300 --paper A4
  quorbit-calc batch jobs.csv > results.csv
  quorbit-calc batch slides.csv --copies 3 --group-by box --decimal-comma > plan.csv
  quorbit-calc batch slides.csv --long-side 4000 --optical 4000 > plan.csv
  quorbit-calc needs --original 36x24 --print-size 300x200 --mm --print 300
  quorbit-calc needs --original 35mm --long-side 4000 --optical 2400
  quorbit-calc needs --original 6x6 --long-side 6000 --resolutions 1200,2400,4800 --optical 4000

Exit status: 0 success, 1 a warning or a bad row, 2 a usage or file error.)";

// Blanks around a value are dropped, as in a batch file's cells.
const CLI::Validator kTrimBlanks(
    [](std::string& value) {
        // The value is changed in place. An empty returned string tells CLI11 that the value is
        // accepted.
        value = std::string(Trimmed(value));
        return std::string{};
    },
    "");

// The help hint names the subcommand that failed, for example "Try 'quorbit-calc batch --help'". A
// top-level failure names just the program.
int UsageFailure(const std::string& reason, const CLI::App& command) {
    std::string path = "quorbit-calc";
    if (command.get_parent() != nullptr) {
        path += " " + command.get_name();
    }
    std::cerr << "quorbit-calc: " << reason << "\nTry '" << path
              << " --help' for more information.\n";
    return kExitUsage;
}

// Every option's value is trimmed alike, before it is checked; not the file
// name, and not --delimiter, whose value may be a tab.
void TrimOptionValues(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        // A type size of 0 marks a flag, which has no value to trim.
        if (option->get_type_size() != 0 && !option->get_positional() &&
            option->get_name() != "--delimiter") {
            option->transform(kTrimBlanks);
        }
    }
}

// --scan checked against the scanner's resolutions, known once all options are read.
bool ScanRefused(const JobSettings& settings, const CLI::App& command, int& code) {
    // Only a --scan given on the command line is checked. The default scan text is not.
    if (command.count("--scan") == 0) {
        return false;
    }
    // ScanRefusal gives an empty text for an accepted resolution and a reason otherwise.
    if (const std::string refusal = ScanRefusal(settings); !refusal.empty()) {
        code = UsageFailure("--scan: " + refusal, command);
        return true;
    }
    return false;
}

// The one-job options given before a command belong to no job: refuse them
// rather than ignore them.
bool HasOwnOptions(const CLI::App& app) {
    // This looks only at the top-level app's own options. A subcommand's options are counted on
    // that subcommand instead.
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() > 0) {
            return true;
        }
    }
    return false;
}

// Builds the one-job options and the batch and needs subcommands, parses the command line, then
// dispatches. CLI11 parse errors, UsageError and InputError each become a message and an exit
// code.
int Run(int argc, char** argv) {
    CLI::App app{"Predicts the pixel size, raw file size and largest print of a scan.",
                 "quorbit-calc"};
    app.set_version_flag("--version", std::string("quorbit-calc ") + quorbit::kVersion);
    app.footer(kExamples);

    // CLI11 writes into these variables through references during parse, so they must live until
    // the command has run.
    JobSettings job;
    std::string width;
    std::string height;
    bool json = false;
    app.add_option("--width", width, "width of the scan area, in the chosen units; 36.5 or 36,5")
        ->type_name("SIZE");
    app.add_option("--height", height, "height of the scan area, in the chosen units")
        ->type_name("SIZE");
    AddJobOptions(app, job);
    app.add_flag("--json", json, "print one JSON object instead of a table");

    BatchOptions batch;
    CLI::App* batchCommand = app.add_subcommand(
        "batch", "Calculate one job per row of a CSV file (columns width,height or format "
                 "required; units,scan,depth,print,paper,name optional) and total their sizes. "
                 "Reads spreadsheet exports as they are: UTF-8, UTF-16 and Windows-1252 (or "
                 "--encoding), delimited by , ; or tab, with LF, CRLF or CR line ends; rows "
                 "of empty cells and columns without a name are ignored.");
    batchCommand->add_option("file", batch.path, "the CSV file, or - for standard input")
        ->type_name("FILE")
        ->required();
    // batch takes the full set of job options, including the scanner's resolution list.
    AddJobOptions(*batchCommand, batch.defaults, ChoiceOptions{.resolutions = true});
    batchCommand->add_flag("--json", batch.json, "JSON Lines instead of CSV");
    batchCommand
        ->add_option_function<std::string>(
            "--delimiter",
            [&batch](const std::string& value) {
                // Naming a delimiter turns off finding it from the file's first lines. The check
                // below also makes this option's value lead the --decimal-comma test in Run.
                batch.delimiter = *DelimiterFromText(value);
                batch.findDelimiter = false;
            },
            "the field delimiter: , ; or tab (default: found from the first lines); with ; or "
            "tab, numbers with a decimal comma are read too; with --decimal-comma the output "
            "uses it too")
        ->check(CheckedBy(DelimiterRefusal))
        ->type_name("DELIM");
    batchCommand
        ->add_flag("--decimal-comma", batch.decimalComma,
                   "CSV numbers with a decimal comma (36,5), read and written, '.' grouping "
                   "thousands (1.189 is 1189); output delimited by ; unless --delimiter gives "
                   "another")
        ->excludes("--json");
    // Excel's own CSV settings in one option: it fixes the whole output, so
    // it stands alone beside --json and --decimal-comma; --delimiter then
    // names the input's delimiter only.
    batchCommand
        ->add_flag("--excel", batch.excel,
                   "CSV as Excel opens it in a decimal-comma locale: a UTF-8 byte-order mark, "
                   "; between cells, decimal commas and CRLF line ends")
        ->excludes("--json")
        ->excludes("--decimal-comma");
    batchCommand
        ->add_option("--thousands", batch.thousands,
                     "the sizes' thousands separator: . (decimal commas), , (decimal points), ' "
                     "or none; settles a size such as 1.189 or \"1,189\" that the file's "
                     "delimiter leaves open (default: refused as a bad row)")
        ->type_name("SEP")
        ->check(CheckedBy(ThousandsRefusal));
    CLI::Option* batchLong =
        batchCommand
            ->add_option("--long-side", batch.longSide,
                         "pixels wanted on each original's long side: each row is scanned at "
                         "the lowest resolution that gives them (a long_side column, or a scan "
                         "cell, wins for its row)")
            ->type_name("PX");
    CLI::Option* batchShort =
        batchCommand
            ->add_option("--short-side", batch.shortSide,
                         "pixels wanted on each original's short side, as --long-side")
            ->type_name("PX");
    // A pixel target and a fixed --scan cannot both be given. The target picks the resolution
    // itself. Each pixel value is also checked by PixelsRefusal.
    for (CLI::Option* target : {batchLong, batchShort}) {
        target->excludes("--scan")->check(CheckedBy(PixelsRefusal));
    }
    batchCommand
        ->add_option("--copies", batch.copies,
                     "how many times each scan is stored (master, working copy, backups): "
                     "the totals count them all (default 1)")
        ->type_name("N")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1000}));
    batchCommand
        ->add_option("--group-by", batch.groupBy,
                     "a subtotal for each value of this column, in the order first seen")
        ->type_name("COLUMN");
    batchCommand
        ->add_option("--encoding", batch.encoding,
                     "the file's encoding, any name ICU knows (windows-1252, ISO-8859-15, "
                     "UTF-16LE, Shift_JIS...); default: a byte-order mark decides (UTF-8, "
                     "UTF-16LE, UTF-16BE), else UTF-8, or Windows-1252 when the file's first "
                     "64 KB are not UTF-8")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // The encoding name is checked at parse time, so an unknown name is a usage error
                // before the file is opened.
                return IsKnownEncoding(value) ? std::string{}
                                              : value + " is not an encoding ICU knows";
            },
            ""))
        ->type_name("NAME");

    NeedsOptions needs;
    CLI::App* needsCommand = app.add_subcommand(
        "needs", "The scanner resolution that a wanted print or a wanted number of pixels "
                 "needs, and the job at that resolution.");
    needsCommand
        ->add_option("--original", needs.original,
                     "the original: WIDTHxHEIGHT, or a format such as 35mm, 6x6, 4x5in, A4")
        ->type_name("WxH|NAME")
        ->required();
    needsCommand
        ->add_option("--print-size", needs.printSize, "the wanted print's size, WIDTHxHEIGHT")
        ->type_name("WxH");
    needsCommand
        ->add_option("--long-side", needs.longSide, "pixels wanted on the original's long side")
        ->type_name("PX");
    needsCommand
        ->add_option("--short-side", needs.shortSide, "pixels wanted on the original's short side")
        ->type_name("PX");
    // needs takes no --scan, because the resolution is what it finds.
    AddJobOptions(*needsCommand, needs.settings, ChoiceOptions{.scan = false, .resolutions = true});
    needsCommand->add_flag("--json", needs.json, "print one JSON object instead of a table");
    // With no subcommand, the run is the single-job calculation from the top-level options.
    app.require_subcommand(0, 1);
    // Trimming must come after every option has been added, because it only walks the options that
    // exist at this point.
    for (CLI::App* command : {&app, batchCommand, needsCommand}) {
        TrimOptionValues(*command);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive as parse errors with exit code 0. app.exit prints them and
        // returns that code.
        if (e.get_exit_code() == 0) {
            return app.exit(e); // --help or --version
        }
        // The help hint names the subcommand that was being parsed when the error arose.
        const CLI::App* failed = batchCommand->parsed()   ? batchCommand
                                 : needsCommand->parsed() ? needsCommand
                                                          : &app;
        return UsageFailure(e.what(), *failed);
    }

    try {
        if (batchCommand->parsed() || needsCommand->parsed()) {
            // One-job options such as --width, when given before "batch" or "needs", are refused
            // instead of being silently dropped.
            if (HasOwnOptions(app)) {
                return UsageFailure("options go after the command name", app);
            }
            // This test applies only to a delimiter named with --delimiter. A delimiter found from
            // the file is not known until the file is read.
            if (batchCommand->parsed() && batch.decimalComma && !batch.findDelimiter &&
                batch.delimiter == ',') {
                return UsageFailure("--decimal-comma needs a delimiter other than ,",
                                    *batchCommand);
            }
            // Only batch is checked here, since needs has no --scan option.
            if (int code = 0;
                batchCommand->parsed() && ScanRefused(batch.defaults, *batchCommand, code)) {
                return code;
            }
            return batchCommand->parsed() ? RunBatch(batch) : RunNeeds(needs);
        }
        // The single-job path checks --scan against the default settings' resolutions before
        // calculating.
        if (int code = 0; ScanRefused(job, app, code)) {
            return code;
        }
        return ReportTypedJob(width, height, job, json);
    } catch (const UsageError& e) {
        // A UsageError thrown while running gets the needs hint when needs ran, and otherwise the
        // top-level hint.
        return UsageFailure(e.what(), needsCommand->parsed() ? *needsCommand : app);
    } catch (const InputError& e) {
        // File and write failures, including those from FlushStandardOutput, end with status 2 and
        // no help hint.
        std::cerr << "quorbit-calc: " << e.what() << '\n';
        return kExitUsage;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Anything not caught in Run, such as running out of memory, still gives a message and
        // status 2 rather than terminating the program.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Out of memory and the like: say so rather than abort.
        std::fprintf(stderr, "quorbit-calc: %s\n", e.what());
        return kExitUsage;
    }
}
