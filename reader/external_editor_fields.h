/*
 * Describes the external editor setup as one constant table, one entry per field: where it stands,
 * how it is edited, and which bytes of the ExternalEditorRecord it stands for. The table holds no
 * values. An entry's offset ties it to the record, and its kind tells how the bytes there are to
 * be taken. The named field numbers are indexes into the table, so the two must change together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader/external_editor_record.h"

namespace installer {

// The fields of the external editor setup, in screen order: the field number
// is the index. Rows and columns count inside the setup's window.
enum class EditorFieldKind { kYesNo, kText, kNumber };

// The kind must suit the bytes at `offset`: one for kYesNo, 65 for kText (a length byte and 64
// characters), two for kNumber.
struct EditorField {
  int row;
  std::string_view label;
  // Where the value starts, one blank after the label: "Ed. spec :" fills columns 2 to 11, so its
  // value starts at 13.
  int column;
  EditorFieldKind kind;
  std::size_t offset;
  int help_topic;
  std::string_view question;
};

// Field numbers the after-edit rules name.
inline constexpr int kSpecField = 1;
inline constexpr int kSwapShellField = 8;
inline constexpr int kSmartSwapField = 9;
inline constexpr int kEmsSwapField = 10;

inline constexpr int kEditorLabelColumn = 2;
// Both numbers are K bytes of RAM, 0 to this.
inline constexpr std::int64_t kEditorNumberMax = 600;

// Screen order is not record order: Options is entry 4 here but lies at offset 1 in the record.
inline constexpr std::array<EditorField, 11> kEditorFields = {{
    {2, "Use 2 file names :", 21, EditorFieldKind::kYesNo, kUseTwoFileNames, 201,
     "Does your editor accept 2 file names on the command line?"},
    {3, "Ed. spec :", 13, EditorFieldKind::kText, kEditorSpec, 202,
     "Enter the full file spec (including extension) for your editor"},
    {4, "Refer    :", 13, EditorFieldKind::kText, kReferSpec, 203,
     "File spec to use for referenced message when replying and using 2 file names"},
    {5, "Message  :", 13, EditorFieldKind::kText, kMessageSpec, 204,
     "File spec for the message that YOU write"},
    {6, "Options  :", 13, EditorFieldKind::kText, kEditorOptions, 205,
     "Command line options to add for your editor (if any)"},
    {7, "Address first    :", 21, EditorFieldKind::kYesNo, kAddressFirst, 206,
     "Complete address information before invoking editor?"},
    {8, "RAM to make free in shell swap  :", 36, EditorFieldKind::kNumber, kEditorRamToFree, 84,
     "Enter amount (in K bytes) to make free in O/S shell for editor"},
    {9, "Min. RAM free before smart swap :", 36, EditorFieldKind::kNumber, kEditorMinRamFree, 83,
     "Enter amount (in K bytes) before smart shell swap"},
    {10, "Swapping shell   :", 21, EditorFieldKind::kYesNo, kEditorSwapShell, 81,
     "Allow KW to swap RAM for O/S shell for editor?"},
    {11, "Smart swap shell :", 21, EditorFieldKind::kYesNo, kEditorSmartSwap, 82,
     "Swap only if RAM available is less than Min. RAM free?"},
    {12, "Use EMS for swap :", 21, EditorFieldKind::kYesNo, kEditorEmsSwap, 85,
     "Try to use EMS for O/S shell for editor?"},
}};

}  // namespace installer
