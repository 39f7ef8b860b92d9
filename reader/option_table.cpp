#include "reader/option_table.h"

#include <span>

#include "reader/record_bytes.h"

namespace installer {
namespace {

// The options sit in five blocks on the page; between the blocks lie the
// section headings and blank rows. Each block maps field numbers to rows by a
// fixed shift.
struct RowBlock {
  int first_field, last_field, shift;
};
constexpr std::array<RowBlock, 5> kRowBlocks = {{
    {0, 33, 3},
    {34, 41, 6},
    {42, 52, 9},
    {53, 65, 12},
    {66, 71, 15},
}};

constexpr std::array<std::string_view, 3> kAskNames = {"No", "Yes", "Ask"};
constexpr std::array<std::string_view, 3> kAllNames = {"No", "Yes", "All"};
constexpr int kBeepOnPersonalRow = 19;

// Names of the byte-coded choices, indexed by code - min.
constexpr std::array<std::string_view, 7> kConferenceSortNames = {
    "Number", "Bulletin", "Mail", "Name", "Read", "Personal", "Mail / Name"};
constexpr std::array<std::string_view, 4> kThreadSortNames = {"Message #", "Subject", "From", "To"};
constexpr std::array<std::string_view, 3> kPrinterPortNames = {"LPT1", "LPT2", "File"};

std::span<const std::string_view> CodeNames(std::size_t offset) {
  if (offset == kConferenceSort) return kConferenceSortNames;
  if (offset == kThreadSort) return kThreadSortNames;
  if (offset == kPrinterPort) return kPrinterPortNames;
  return {};
}

std::string ChoiceName(const MainAreaRecord& rec, const OptionSpec& o) {
  if (o.pair >= 0) {
    const auto& names = o.row == kBeepOnPersonalRow ? kAllNames : kAskNames;
    return std::string(names[static_cast<std::size_t>(PairState(GetU16(rec, o.offset), o.pair))]);
  }
  auto names = CodeNames(o.offset);
  const int code = rec[o.offset];
  // A code outside the known set is kept as read; it simply has no name.
  if (code < o.min || code > o.max || names.empty()) return {};
  return std::string(names[static_cast<std::size_t>(code - o.min)]);
}

}  // namespace

int OptionRowOf(int field_number) {
  for (const auto& b : kRowBlocks) {
    if (field_number >= b.first_field && field_number <= b.last_field)
      return field_number + b.shift;
  }
  return -1;
}

int FieldNumberOfRow(int row) {
  for (const auto& b : kRowBlocks) {
    if (row >= b.first_field + b.shift && row <= b.last_field + b.shift) return row - b.shift;
  }
  return -1;
}

const OptionSpec* OptionAtRow(int row) {
  const int n = FieldNumberOfRow(row);
  return n < 0 ? nullptr : &kOptions[static_cast<std::size_t>(n)];
}

std::string OptionValueText(const MainAreaRecord& rec, const OptionSpec& o) {
  switch (o.kind) {
    case OptionKind::kText: return GetString(rec, o.offset, static_cast<std::size_t>(o.max_length));
    case OptionKind::kYesNo: return GetBool(rec, o.offset) ? "Y" : "N";
    case OptionKind::kNumber:
      return o.bits == 32 ? std::to_string(GetI32(rec, o.offset))
                          : std::to_string(GetU16(rec, o.offset));
    case OptionKind::kChoice: return ChoiceName(rec, o);
  }
  return {};
}

std::string ChoiceText(MainAreaRecord& rec, int row, int step) {
  const OptionSpec* o = OptionAtRow(row);
  if (o == nullptr || o->kind != OptionKind::kChoice) return {};
  if (step != 0) {
    if (o->pair >= 0) {
      // A pair only goes forward: "-" advances it just like "+" and Space.
      SetU16(rec, o->offset, AdvancePair(GetU16(rec, o->offset), o->pair));
    } else {
      int code = rec[o->offset] + (step > 0 ? 1 : -1);
      if (code > o->max) code = o->min;
      if (code < o->min) code = o->max;
      rec[o->offset] = static_cast<std::uint8_t>(code);
    }
  }
  return ChoiceName(rec, *o);
}

}  // namespace installer
