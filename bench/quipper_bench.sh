#!/usr/bin/env bash
# quipper as a whole process, warm page cache: the conversion of a tag-line
# text into a new KW.TAG against cp of the same text, for two shapes of text
# (CR LF lines of about 50 bytes as a DOS editor writes them, LF lines of
# about 33 bytes as a Unix editor does) at two sizes, against the floor too
# (dd moving the same byte counts in 1 MiB blocks, and the same with the
# tag file's room on the disk given first, as quipper gives it); and the extraction (/X)
# of that KW.TAG into a text against cp of the KW.TAG. Every output is
# checked against a small reference implementation below, by content.
#
#   bench/quipper_bench.sh [LINES...]   (default: 1000000 10000000; settings in bench/lib.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 10000000)
largest=0
for n in "${sizes[@]}"; do [ "$n" -gt "$largest" ] && largest=$n; done
# The text, its copy, the tag file, its copy, the reference and the extract:
# at most about 50 + 50 + 64 + 64 + 64 + 60 bytes a line.
bench_work $((largest * 360 / 1000000 + 16))
quipper="$bench_bin/quipper"
[ -x "$quipper" ] || { echo "no quipper in $bench_bin" >&2; exit 2; }
command -v perl >/dev/null || { echo "perl is needed for the reference tag file" >&2; exit 2; }
cd "$bench_dir"

# The reference: what a new KW.TAG made from a text holds, and what /X makes
# of it, written from the file format alone. The text ends at its first
# Ctrl+Z; a line ends at CR LF, LF or CR; empty lines are skipped; a line
# keeps its first 55 characters. The header's tag pointer is 0 after the
# run that made the file.
reference_tag() { # TEXT TAG
  perl -e '
    local $/; open(my $in, "<:raw", $ARGV[0]) or die; my $t = <$in>;
    $t =~ s/\x1a.*//s;
    open(my $out, ">:raw", $ARGV[1]) or die;
    print $out pack("a5 v s< x55", "KWTAG", 1, 0);
    for my $l (split /\r\n|\n|\r/, $t) {
      next if $l eq "";
      my $c = substr($l, 0, 55);
      print $out pack("C a63", length($c), $c);
    }' "$1" "$2"
}
reference_extract() { # TAG TEXT
  perl -e '
    local $/; open(my $in, "<:raw", $ARGV[0]) or die; my $t = <$in>;
    open(my $out, ">:raw", $ARGV[1]) or die;
    for (my $at = 64; $at + 64 <= length($t); $at += 64) {
      my $n = ord(substr($t, $at, 1)); $n = 55 if $n > 55;
      print $out substr($t, $at + 1, $n), "\r\n";
    }' "$1" "$2"
}
# Tag files equal but for the tag pointer, which every run advances.
same_tags() { cmp -s <(tail -c +10 "$1") <(tail -c +10 "$2") && cmp -s -n 7 "$1" "$2"; }

make_text() { # LINES SHAPE
  case $2 in
    crlf)
      # Tag lines of mixed length, one in ten longer than a tag line may be.
      awk -v n="$1" 'BEGIN {
        for (i = 1; i <= n; i++) {
          s = "Tag " i ": " substr("Some days you are the bug, some days the windshield.", 1, 10 + i % 40)
          if (i % 10 == 0) s = s " and then it goes on well past the end of the record"
          printf "%s\r\n", s
        }
      }' ;;
    lf)
      awk -v n="$1" 'BEGIN {
        for (i = 1; i <= n; i++)
          printf "%s\n", substr("Never trust a computer you cannot throw out of a window. ", 1 + i % 7, 18 + (i * 7) % 30)
      }' ;;
  esac
}

for lines in "${sizes[@]}"; do
  size="$((lines / 1000000))M lines"
  [ "$lines" -ge 1000000 ] || size="$((lines / 1000))k lines"
  for shape in crlf lf; do
    make_text "$lines" "$shape" >tags.txt
    reference_tag tags.txt ref.tag
    bench_settle tags.txt ref.tag
    cat tags.txt >/dev/null
    label="CR LF, ~50 bytes"
    [ "$shape" = lf ] && label="LF, ~33 bytes"
    bench_pair "'$quipper' tags.txt >/dev/null" "cp tags.txt copy.txt" "rm -f KW.TAG copy.txt"
    same_tags KW.TAG ref.tag || { echo "quipper's KW.TAG is not the reference's ($shape)" >&2; exit 1; }
    bench_row "quipper, $label" "$size" warm "cp of the text" 1.8
    # The floor: the text read and the tag file's bytes written, nothing else.
    out_bytes=$(stat -c %s ref.tag)
    floor="dd if=tags.txt of=/dev/null bs=1M status=none &&
      dd if=/dev/zero of=floor.out bs=1M count=$out_bytes iflag=count_bytes status=none"
    bench_pair "$floor" "cp tags.txt copy.txt" "rm -f floor.out copy.txt"
    bench_row "  floor: dd, the same bytes" "$size" warm "cp of the text" "-"
    bench_pair "'$quipper' tags.txt >/dev/null" "$floor" "rm -f KW.TAG floor.out"
    # What quipper does beyond moving the bytes: at most a third of the floor.
    bench_row "  quipper against it" "$size" warm "the floor" 1.33
    # quipper gives each block of records its room on the disk before it
    # writes it, which makes the writing cheaper than dd's: the same floor
    # with the room given first, so that what quipper does beyond moving
    # the bytes is still measured against moving them the same way.
    # (Where the file system cannot give room ahead, the floor is dd's.)
    reserved="dd if=tags.txt of=/dev/null bs=1M status=none &&
      : >floor.out && { fallocate --keep-size -l $out_bytes floor.out 2>/dev/null || :; } &&
      dd if=/dev/zero of=floor.out bs=1M count=$out_bytes iflag=count_bytes conv=notrunc status=none"
    bench_pair "$reserved" "cp tags.txt copy.txt" "rm -f floor.out copy.txt"
    bench_row "  floor, the room given first" "$size" warm "cp of the text" "-"
    bench_pair "'$quipper' tags.txt >/dev/null" "$reserved" "rm -f KW.TAG floor.out"
    bench_row "  quipper against it" "$size" warm "that floor" 1.33
    rm -f floor.out copy.txt
    if [ "$shape" = lf ]; then
      # The extraction, of the tag file just made.
      # (quipper's names are DOS names, in capitals.)
      mv KW.TAG IN.TAG
      reference_extract IN.TAG ref.txt
      bench_settle IN.TAG ref.txt
      bench_pair "'$quipper' /x IN.TAG OUT.TXT >/dev/null" "cp IN.TAG copy.tag" \
        "rm -f OUT.TXT copy.tag"
      cmp -s OUT.TXT ref.txt || { echo "quipper /X's text is not the reference's" >&2; exit 1; }
      bench_row "quipper /X of that KW.TAG" "$size" warm "cp of the KW.TAG" 1.3
      rm -f IN.TAG OUT.TXT copy.tag ref.txt
    fi
    rm -f KW.TAG ref.tag tags.txt
  done
done
