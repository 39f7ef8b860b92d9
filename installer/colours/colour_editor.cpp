/*
 * Runs the colour editor as one modal loop over working_, a private copy of the screen record:
 * each pass draws the sample from the copy, waits for a key and acts on it. Handlers that alter
 * colours set changed_, which decides whether Enter and Esc ask first. The screen record is
 * written only after a yes to the save question. Start must come before the loop and Leave after
 * it, as they take and give back the console window.
 */
#include "installer/colours/colour_editor.h"

#include "installer/colours/colour_editor_lists.h"
#include "installer/colours/colour_editor_name.h"
#include "installer/colours/colour_editor_sample.h"
#include "installer/core/status_line.h"
#include "platform/dos/host_text.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"

namespace installer {

namespace {

constexpr std::uint8_t kEnterKey = 13;
constexpr std::uint8_t kEscKey = 27;
constexpr std::uint8_t kPlusKey = '+';
constexpr std::uint8_t kMinusKey = '-';
constexpr std::uint8_t kCtrlE = 5;
constexpr std::uint8_t kCtrlI = 9;  // also Tab
constexpr std::uint8_t kCtrlB = 2;

constexpr std::string_view kSaveQuestion = "Save the displayed colors?";
constexpr std::string_view kAbandonQuestion = "Abandon your changes?";
constexpr std::string_view kErrorWriting = "Error writing ";
// The set name line of the bottom panel: row 21, columns 26 to 53.
constexpr pc::Rect kSetNameLine{26, 21, 53, 21};

class ColourEditor {
 public:
  // The library's callback holds this object's address, so an editor must not be copied or moved.
  ColourEditor(pc::Pc& pc, InstallerState& state, ColourLibraryPlace& library_place)
      : pc_(pc),
        state_(state),
        library_(library_place, state.places,
                 [this](std::string_view question) { return AskCreate(question); }) {}

  void Run() {
    Start();
    while (!done_) {
      DrawSampleScreen(pc_.screen, ShownTable());
      Act(pc_.keyboard.ReadChar());
    }
    Leave();
  }

 private:
  bool HighlightBackground() const { return GetBool(state_.main_record, kHighlightBackground); }

  // A view into working_, not a copy: what the Colors list writes through it is in the working
  // copy at once.
  std::span<std::uint8_t> ShownTable() {
    return std::span<std::uint8_t>(working_).subspan(TableOffset(colour_), kColourTableSize);
  }

  void Start() {
    saved_window_ = pc_.console.window();
    pc_.console.SetWindow({1, 1, 80, 25});
    pc_.console.ClrScr();
    pc_.screen.SetCursorShape(pc::CursorShape::kHidden);
    working_ = state_.screen_record;
    colour_ = pc_.screen.IsColour();
    // With blinking off, the top bit of an attribute makes the background bright: 0x9F is white on
    // bright blue instead of blinking white on blue.
    if (colour_ && HighlightBackground()) pc_.screen.SetBlink(false);
    DrawBottomPanel(pc_.screen, HighlightBackground());
    WriteSetName(pc_.screen, kCurrentSetName);
  }

  void Leave() {
    // Reads the setting again, since Ctrl B may have changed it. If it is now off, ToggleBlink has
    // already turned blinking on.
    if (colour_ && HighlightBackground()) pc_.screen.SetBlink(true);
    pc_.console.ClrScr();
    pc_.console.SetWindow(saved_window_);
  }

  void Act(std::uint8_t key) {
    switch (key) {
      case kEnterKey:
        done_ = true;
        // A no closes the editor too, and the working copy is dropped with it.
        if (changed_ && StatusConfirm(pc_, kSaveQuestion, 'Y')) {
          state_.screen_record = working_;
          state_.changes_pending = true;
        }
        break;
      case kEscKey:
        if (!changed_) {
          done_ = true;
        } else {
          done_ = StatusConfirm(pc_, kAbandonQuestion, 'Y');
          if (!done_) DrawCommandRow(pc_.screen);
        }
        break;
      case kPlusKey: LoadNeighbour(ColourLibrary::Direction::kForward); break;
      case kMinusKey: LoadNeighbour(ColourLibrary::Direction::kBack); break;
      case kCtrlE:
        // Never assigned false here: a later visit to the list that changes nothing must not hide
        // an earlier change.
        if (RunColoursList(pc_, ShownTable())) changed_ = true;
        break;
      case kCtrlI: AddToLibrary(); break;
      case kCtrlB: ToggleBlink(); break;
      default: break;
    }
  }

  // Replaces the whole working copy, unsaved edits included, without asking. When the library
  // gives no set, nothing changes.
  void LoadNeighbour(ColourLibrary::Direction direction) {
    std::optional<LibrarySet> set = library_.LoadNeighbourSet(direction);
    if (!set) return;
    working_ = set->colours;
    WriteSetName(pc_.screen, set->name);
    changed_ = true;
  }

  // The name line shows a name only once the set is in the library; a set
  // that could not be stored leaves the line as it was.
  void AddToLibrary() {
    // Saved before the entry runs, because on Enter RunSetNameEntry writes the new name there
    // itself, ahead of the attempt to store it.
    const pc::SavedRect name_line = pc_.screen.Save(kSetNameLine);
    const std::string name = RunSetNameEntry(pc_);
    // Empty means Esc; Enter on a blank line gives 28 blanks.
    if (name.empty()) return;
    // Storing does not clear changed_: the screen record still lacks these colours, so Enter must
    // still ask.
    const ColourLibrary::AppendResult result = library_.AppendSet(name, working_);
    if (result == ColourLibrary::AppendResult::kStored) return;
    pc_.screen.Restore(name_line);
    if (result == ColourLibrary::AppendResult::kFailed) {
      StatusNotice(pc_,
                   dos::IsRefusal(library_.error())
                       ? dos::FileErrorMessage(dos::ShownName(library_.name()), library_.error())
                       : std::string(kErrorWriting) + dos::ShownName(library_.name()));
    }
  }

  // A saved setting of the reader, not a colour: the editor's changed flag
  // stays as it is, but the run has a change to save into KW.EXE.
  void ToggleBlink() {
    bool on = !HighlightBackground();
    SetBool(state_.main_record, kHighlightBackground, on);
    state_.changes_pending = true;
    pc_.screen.SetBlink(!on);
    DrawBlinkLabel(pc_.screen, on);
  }

  // The question about a missing library stands on row 25; the panel's key
  // notes come back once it is answered.
  bool AskCreate(std::string_view question) {
    bool yes = StatusConfirm(pc_, question, 'Y');
    DrawCommandRow(pc_.screen);
    return yes;
  }

  pc::Pc& pc_;
  InstallerState& state_;
  ColourLibrary library_;
  ColourSet working_{};
  bool colour_ = true;
  bool changed_ = false;
  bool done_ = false;
  pc::Rect saved_window_;
};

}  // namespace

void RunColourEditor(pc::Pc& pc, InstallerState& state, ColourLibraryPlace& library) {
  ColourEditor editor(pc, state, library);
  editor.Run();
}

}  // namespace installer
