/*
 * Applies a text of settings to a reader executable, all or nothing as far as the checks go. The
 * text is read and decoded, the reader's present settings are loaded, and ApplySettingsText works
 * on a Settings object that holds them as before and after. If any line was refused, the problems
 * are listed and nothing is written. Otherwise the differences are printed, and WriteSettings runs
 * unless this is a dry run or there are none. Every step that fails ends the run at once, so later
 * steps can rely on the earlier ones.
 */
#include "programs/kwset/kwset_run.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
#include "platform/dos/file.h"
#include "platform/dos/host_text.h"
#include "platform/dos/text_decoding.h"
#include "platform/dos/visible_text.h"
#include "programs/kwset/write_settings.h"
#include "reader/changes.h"
#include "reader/report.h"
#include "reader/settings_apply.h"

namespace kwset {

namespace {

// Compared with the name itself, so "-" means standard input even after "--"; a file of that name
// needs a path such as "./-".
constexpr std::string_view kStandardInput = "-";

constexpr std::string_view kHelp =
    "Usage: kwset [--dry-run] [--] SETTINGS KW.EXE\n"
    "       kwset --help | --version\n"
    "\n"
    "Applies settings written as kwinfo writes them to a Quillpost reader:\n"
    "  kwinfo old/KW.EXE > mine.conf         everything, as text\n"
    "  kwset --dry-run mine.conf new/KW.EXE  what would change\n"
    "  kwset mine.conf new/KW.EXE            check every line, then write\n"
    "SETTINGS \"-\" reads standard input; a name that begins with \"-\" follows \"--\".\n"
    "The text is read in the locale's character set, as kwinfo writes it, or in\n"
    "UTF-8 or UTF-16 behind a byte-order mark (on Windows: UTF-8 with or without\n"
    "a mark, UTF-16 with one, else the ANSI code page).\n"
    "\n"
    "Any line may be left out: only the settings given change. Blank lines and\n"
    "lines whose first character other than a blank is \"#\" are skipped.\n"
    "  - options take the values the option screens show and keep their rules\n"
    "    (ranges, capitals, lengths; the options that depend on a changed one\n"
    "    follow it, as leaving it on the screen makes them);\n"
    "  - colours are attributes in hex, for each table; the blink switch is the\n"
    "    option \"Use highlighted background\";\n"
    "  - keys are key texts as kwinfo writes them (<CtrlK><CtrlD>, <F9>, <AltX>,\n"
    "    <CtrlM> for Enter; Ctrl+R, ^R or F9 are refused); a column left out keeps\n"
    "    its key, (None) empties it, and a sequence that starts with a letter is\n"
    "    written literal:pu; the table must pass the keyboard editor's conflict\n"
    "    check, and KW.HLP beside KW.EXE is updated with it;\n"
    "  - the external editor setup goes to KWEXTED.CFG beside KW.EXE.\n"
    "\n"
    "Every line is checked before anything is written. Each one refused is told\n"
    "as FILE:LINE: what is wrong, with the line below it, and then nothing is\n"
    "written. KW.EXE is changed in place and dated today at its old time of day.\n"
    "\n"
    "  --dry-run, -n  write nothing; list each change as \"label: old -> new\"\n"
    "  --help, -h     show this text\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 when written or nothing to change, 1 for refused settings or\n"
    "a failed read or write, 2 for wrong usage.\n";

constexpr std::string_view kUsage =
    "usage: kwset [--dry-run] [--] SETTINGS KW.EXE  (kwset --help explains)";

// Returns the raw bytes, since the encoding is settled later from the whole text. On failure it
// returns false and puts a message for the user in problem.
bool ReadWholeFile(std::string_view name, std::istream& in, std::string& text,
                   std::string& problem) {
  if (name == kStandardInput) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of input does not set badbit, so only a real read error counts; empty input
    // is accepted as empty text.
    if (in.bad()) problem = std::string(name) + ": cannot be read";
    return !in.bad();
  }
  dos::File file;
  if (dos::Error e = file.Open(name, dos::File::Mode::kRead); e != dos::Error::kNone) {
    problem = dos::FileErrorMessage(name, e);
    return false;
  }
  const std::int64_t size = file.Size();
  // A negative size is taken as 0 here, because casting it to size_t would ask for a huge buffer;
  // the test below then reports the failure.
  text.assign(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  dos::Error error = dos::Error::kNone;
  if (size < 0 || file.Read(text.data(), text.size(), &error) != text.size() ||
      error != dos::Error::kNone) {
    // A short read may come without an error code; it is then told as a disk read error, so the
    // message always has a cause.
    problem =
        dos::FileErrorMessage(name, error == dos::Error::kNone ? dos::Error::kDiskRead : error);
    return false;
  }
  return true;
}

// Takes the problems by value to sort its own copy by line. The sort is stable, so several
// problems on one line keep the order in which they were found.
void ReportProblems(std::string_view file, std::vector<Problem> problems, std::ostream& err) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  // The lines are the user's bytes, and the messages may repeat some of them:
  // a control character in them is shown, never sent to the terminal.
  const std::string name = dos::VisibleText(file);
  for (const Problem& p : problems) {
    err << name << ':' << p.line << ": " << dos::VisibleText(p.message) << "\n    "
        << dos::VisibleText(p.raw) << "\n";
  }
  err << "kwset: " << name << ": " << problems.size() << (problems.size() == 1 ? " line" : " lines")
      << " refused; nothing written\n";
}

}  // namespace

int RunKwset(std::span<const std::string_view> args, Io& io) {
  switch (cli::FindStandardOption(args)) {
    case cli::StandardOption::kHelp: io.out << kHelp; return 0;
    case cli::StandardOption::kVersion: io.out << cli::VersionText("kwset"); return 0;
    case cli::StandardOption::kNone: break;
  }
  bool dry_run = false;
  bool options_done = false;
  std::vector<std::string_view> names;
  for (std::string_view arg : args) {
    // Only the first "--" is dropped; a later one is kept as a name.
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg == "-h") {
      io.out << kHelp;
      return 0;
    } else if (!options_done && (arg == "--dry-run" || arg == "-n")) {
      dry_run = true;
    } else if (!options_done && arg.size() > 1 && arg.front() == '-') {
      // A lone "-" does not get here because its size is 1; it becomes a name and stands for
      // standard input.
      io.err << "kwset: unknown option " << dos::VisibleText(arg) << "\n" << kUsage << "\n";
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  // Options may stand before, between or after the names, so the count is checked only when all
  // arguments have been read.
  if (names.size() != 2) {
    io.err << "kwset: "
           << (names.size() < 2 ? "a settings file and KW.EXE are needed" : "too many files named")
           << "\n"
           << kUsage << "\n";
    return 2;
  }
  const std::string_view settings_name = names[0];
  Settings settings;
  settings.reader_name = std::string(names[1]);
  // A save of KW.EXE that a crash cut off is undone before anything is read.
  if (!kwinfo::RecoverInterruptedSave(settings.reader_name, "kwset", io.err)) return 1;

  for (std::string_view name : names) {
    // Standard input has no path to test.
    if (name == kStandardInput) continue;
    if (std::string folder = kwinfo::FolderGivenProblem(name); !folder.empty()) {
      io.err << "kwset: " << folder << "\n";
      return 1;
    }
  }
  std::string text, problem;
  if (!ReadWholeFile(settings_name, io.in, text, problem)) {
    io.err << "kwset: " << problem << "\n";
    return 1;
  }
  // Fills before, the state that the changes are later measured against.
  if (problem = kwinfo::ReadReaderInfo(settings.reader_name, settings.before); !problem.empty()) {
    io.err << "kwset: " << problem << "\n";
    return 1;
  }
  // Starting from a copy is what lets lines be left out: a setting that the text does not name
  // keeps its value and so shows no difference.
  settings.after = settings.before;

  // The file's own set: UTF-8 or UTF-16 behind a byte-order mark, else the
  // host's rule for a file without one (the set kwinfo writes in; on Windows
  // UTF-8 when the file is all UTF-8, else the ANSI code page).
  const std::optional<dos::LocaleText> file_text =
      io.file_charset.empty() || io.file_charset == io.text.charset()
          ? std::nullopt
          : std::optional<dos::LocaleText>(dos::LocaleText::ForCharset(io.file_charset));
  // file_text is empty when the host names no separate set or the same one as io.text, and io.text
  // then serves both. The reference points into file_text otherwise, so that object must stay
  // alive while default_text is used.
  const dos::LocaleText& default_text = file_text ? *file_text : io.text;
  const dos::DecodedText decoded = dos::DecodeUserTextFile(text, default_text.charset());
  // One undecodable place refuses the whole text, before any line is interpreted. Its line and
  // column are told, and the hint about byte-order marks is added only when the default set was
  // used.
  if (!decoded.ok()) {
    io.err << "kwset: " << settings_name << ':' << decoded.line << ':' << decoded.column << ": "
           << decoded.problem
           << (decoded.encoding == dos::TextEncoding::kDefault
                   ? ", the locale's character set (a file that starts with a byte-order mark is "
                     "read as UTF-8 or UTF-16)"
                   : "")
           << "; nothing written\n";
    return 1;
  }
  const LocaleCodec codec(FileCharset(decoded, default_text));
  // settings keeps only a pointer, so codec must live for as long as the settings are worked on;
  // both stay within this function.
  settings.codec = &codec;
  ApplySettingsText(decoded.text, settings);
  // A single refused line is enough to stop here, before the changes are listed or written.
  if (!settings.problems.empty()) {
    ReportProblems(settings_name, settings.problems, io.err);
    return 1;
  }

  const std::vector<Change> changes = ListChanges(settings);
  for (const Change& change : changes) {
    // The label and both values are joined first and converted together into the output's
    // character set, which may differ from the set of the settings file.
    io.out << io.text.Convert(change.label + ": " + change.before + " -> " + change.after) << "\n";
  }
  if (changes.empty()) {
    io.out << "nothing to change\n";
    return 0;
  }
  // The changes are already printed, so a dry run shows the same list as a real one and stops just
  // before the write.
  if (dry_run) return 0;
  // The time comes from the caller through io, not from the clock here, so a caller can fix it.
  const WriteResult written = WriteSettings(settings, io.now);
  // The list of changes is already on the output by now; the message and status 1 tell that the
  // write failed.
  if (!written.failure.empty()) {
    io.err << "kwset: " << written.failure << "\n";
    return 1;
  }
  io.out << "written:";
  // Names the files as WriteSettings reports them, since a run may touch more than KW.EXE.
  for (const std::string& name : written.written) io.out << ' ' << name;
  io.out << "\n";
  return 0;
}

}  // namespace kwset
