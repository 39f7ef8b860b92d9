/*
 * Exercises dos::ReplaceFile, which swaps in a new file where it can and otherwise writes over the
 * old one in place. The tests tell the two apart by the reported outcome and often by the inode
 * number, then check that contents, mode, owner, links and attributes survive. Failures are
 * provoked with a file-size limit, a changed user or a signal, mostly in child processes where the
 * test itself must live on. Listings of the scratch directory before and after show whether a
 * temporary file stayed behind.
 */
#include "platform/dos/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using dos::SaveOutcome;

const std::string kOld(877, 'o');
// As long as kOld, so the size cannot tell old from new and the tests compare the bytes.
const std::string kNew(877, 'n');

struct stat StatOf(const std::string& name) {
  struct stat st {};
  // lstat describes a symbolic link itself, so a test can see whether a name is still a regular
  // file or has become a link.
  lstat(name.c_str(), &st);
  return st;
}

std::vector<std::string> Entries() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
  // The order of a directory listing is unspecified; sorting lets the tests compare it with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

constexpr uid_t kOtherUser = 1234;

// Runs the save as an ordinary user who is not the file's owner: in a child
// process that drops root, or here when the tests do not run as root. The
// child hands its result back through a pipe.
dos::SaveResult SaveAsOtherUser(const std::string& name, const std::string& contents) {
  if (geteuid() != 0) return dos::ReplaceFile(name, contents);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {dos::Error::kDiskWrite, SaveOutcome::kUnchanged};
  const pid_t child = fork();
  if (child == 0) {
    dos::SaveResult r{dos::Error::kAccessDenied, SaveOutcome::kUnchanged};
    // The group goes first: once the user id is dropped, the process no longer has the right to
    // change its group. If either step fails, r keeps kAccessDenied and no save is tried as root.
    if (setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0) r = dos::ReplaceFile(name, contents);
    // The result crosses the pipe as raw bytes, which works only while SaveResult holds plain
    // values and no pointers or strings.
    const ssize_t put = write(pipe_ends[1], &r, sizeof r);
    // _exit skips the destructors and exit handlers the child inherited, so the parent's scratch
    // directory and test output stay untouched.
    _exit(put == sizeof r ? 0 : 1);
  }
  // With the parent's own write end closed, read returns 0 if the child dies before it writes.
  // Left open, it would make the parent wait forever.
  close(pipe_ends[1]);
  dos::SaveResult r{dos::Error::kDiskRead, SaveOutcome::kUnchanged};
  // A short read may have filled part of r, so the whole value is set again.
  if (read(pipe_ends[0], &r, sizeof r) != sizeof r)
    r = {dos::Error::kDiskRead, SaveOutcome::kUnchanged};
  close(pipe_ends[0]);
  waitpid(child, nullptr, 0);
  return r;
}

TEST(ReplaceFile, ALinkPlantedWhereTheTemporaryFileGoesIsNeverFollowed) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", kOld);
  ScratchDir::Write("victim", "precious");
  // These are plausible names for a temporary file. A save that opened one of them for writing
  // would follow the link and overwrite victim.
  for (const char* planted : {"KWMAIN.CFG.new~", "KWMAIN.CFG.tmp", ".KWMAIN.CFG"}) {
    fs::create_symlink("victim", planted);
  }
  const std::vector<std::string> before = Entries();
  const dos::SaveResult r = dos::ReplaceFile("KWMAIN.CFG", kNew);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.outcome, SaveOutcome::kReplaced);
  EXPECT_EQ(ScratchDir::Read("victim"), "precious");
  EXPECT_TRUE(S_ISREG(StatOf("KWMAIN.CFG").st_mode));
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kNew);
  EXPECT_EQ(Entries(), before);  // no temporary file left behind
}

TEST(ReplaceFile, KeepsTheModeOfTheOldFileAndGivesANewOneTheUsualMode) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", kOld);
  // 0604 is an unlikely default, so finding it afterwards means that it was carried over from the
  // old file.
  chmod("KWMAIN.CFG", 0604);
  ASSERT_TRUE(dos::ReplaceFile("KWMAIN.CFG", kNew).ok());
  EXPECT_EQ(StatOf("KWMAIN.CFG").st_mode & 07777, 0604u);

  // The umask belongs to the whole process, so it is put back right after the save. With 022 the
  // usual 0666 becomes 0644.
  const mode_t mask = umask(022);
  ASSERT_TRUE(dos::ReplaceFile("KWEXTED.CFG", "fresh").ok());
  umask(mask);
  EXPECT_EQ(StatOf("KWEXTED.CFG").st_mode & 07777, 0644u);
  EXPECT_EQ(ScratchDir::Read("KWEXTED.CFG"), "fresh");
}

// The whole mode is kept, the set-user-id, set-group-id and sticky bits with
// the permissions.
TEST(ReplaceFile, KeepsTheSetIdAndStickyBitsOfTheOldFile) {
  ScratchDir dir;
  for (const mode_t mode : {mode_t{04755}, mode_t{02750}, mode_t{01644}, mode_t{07700}}) {
    ScratchDir::Write("KWMAIN.CFG", kOld);
    ASSERT_EQ(chmod("KWMAIN.CFG", mode), 0);
    // Makes sure the system accepted the special bits; otherwise the comparison after the save
    // would prove nothing.
    ASSERT_EQ(StatOf("KWMAIN.CFG").st_mode & 07777, mode);
    ASSERT_TRUE(dos::ReplaceFile("KWMAIN.CFG", kNew).ok());
    EXPECT_EQ(StatOf("KWMAIN.CFG").st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kNew);
  }
}

TEST(ReplaceFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
  ScratchDir dir;
  ScratchDir::Write("shared/real.cfg", kOld);
  fs::create_symlink("shared/real.cfg", "middle");
  // The chain is KWMAIN.CFG to middle to shared/real.cfg. Only its last member may change, and the
  // new file must take its place inside shared.
  fs::create_symlink("middle", "KWMAIN.CFG");
  ASSERT_TRUE(dos::ReplaceFile("KWMAIN.CFG", kNew).ok());
  EXPECT_TRUE(fs::is_symlink("KWMAIN.CFG"));
  EXPECT_TRUE(fs::is_symlink("middle"));
  EXPECT_EQ(ScratchDir::Read("shared/real.cfg"), kNew);
  EXPECT_EQ(fs::directory_iterator("shared")->path().filename(), "real.cfg");
  EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator{}), 1);
}

TEST(ReplaceFile, ALinkLoopIsRefused) {
  ScratchDir dir;
  fs::create_symlink("b", "a");
  fs::create_symlink("a", "b");
  // Following a to b and back never reaches a file, so the save has to give up with an error and
  // leave the link as it is.
  EXPECT_FALSE(dos::ReplaceFile("a", kNew).ok());
  EXPECT_TRUE(fs::is_symlink("a"));
}

TEST(ReplaceFile, AFileWithHardLinksIsWrittenInPlace) {
  ScratchDir dir;
  // The old file has 881 bytes and the new contents 877, so writing in place must also cut off the
  // last four.
  ScratchDir::Write("KWMAIN.CFG", kOld + "tail");
  fs::create_hard_link("KWMAIN.CFG", "backup.cfg");
  const ino_t inode = StatOf("KWMAIN.CFG").st_ino;
  const dos::SaveResult r = dos::ReplaceFile("KWMAIN.CFG", kNew);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.outcome, SaveOutcome::kWrittenInPlace);
  // The same inode with two links shows that both names still share one file. A rename over
  // KWMAIN.CFG would have left backup.cfg with the old bytes.
  EXPECT_EQ(StatOf("KWMAIN.CFG").st_ino, inode);
  EXPECT_EQ(StatOf("KWMAIN.CFG").st_nlink, 2u);
  EXPECT_EQ(ScratchDir::Read("backup.cfg"), kNew);  // shorter: the tail is cut off
}

TEST(ReplaceFile, AFailedWriteInPlacePutsTheOldBytesBack) {
  struct Case {
    const char* what;
    std::string old_contents;
    std::string new_contents;
    // The file size, in bytes, beyond which writes fail during the save. At 100, a save of 877
    // bytes can change the first 100, and putting those back stays within the limit. At 1000, the
    // 877 old bytes fit but the 1754 new ones do not, so the attempt to grow fails before any old
    // byte is changed.
    rlim_t limit;
    SaveOutcome outcome;
  };
  const Case cases[] = {
      // The write stops part-way: what it reached is written back.
      {"same size", kOld, kNew, 100, SaveOutcome::kRestored},
      // Growing needs room first; without it nothing is touched.
      {"larger", kOld, kNew + kNew, 1000, SaveOutcome::kUnchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ScratchDir::Write("KWMAIN.CFG", c.old_contents);
    // The second name forces the write in place; with a single name the save would go through a
    // new file and there would be nothing to restore.
    fs::create_hard_link("KWMAIN.CFG", "backup.cfg");
    dos::SaveResult r;
    {
      // The inner block ends the limit's object before the results are checked.
      FileSizeLimit full(c.limit);
      r = dos::ReplaceFile("KWMAIN.CFG", c.new_contents);
    }
    EXPECT_EQ(r.error, dos::Error::kDiskFull);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), c.old_contents);
  }
}

TEST(ReplaceFile, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", kOld);
  dos::SaveResult r;
  {
    FileSizeLimit full(100);
    // The lower-case spelling has to find KWMAIN.CFG, both in this failing save and in the one
    // that succeeds below.
    r = dos::ReplaceFile("kwmain.cfg", kNew);
  }
  EXPECT_EQ(r.error, dos::Error::kDiskFull);
  EXPECT_EQ(r.outcome, SaveOutcome::kUnchanged);
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kOld);
  EXPECT_EQ(Entries(), std::vector<std::string>{"KWMAIN.CFG"});

  ASSERT_TRUE(dos::ReplaceFile("kwmain.cfg", kNew).ok());
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kNew);
  EXPECT_FALSE(fs::exists("kwmain.cfg"));  // replaced under its own name
}

TEST(ReplaceFile, RefusesAReadOnlyFile) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", "old");
  chmod("KWMAIN.CFG", 0444);
  // No skip for root here: the refusal must come even when the tests run as root, whom the system
  // itself would let write.
  EXPECT_EQ(dos::ReplaceFile("KWMAIN.CFG", "new").error, dos::Error::kAccessDenied);
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), "old");
}

TEST(ReplaceFile, KeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", kOld);
  ASSERT_EQ(chown("KWMAIN.CFG", kOtherUser, kOtherUser), 0);
  ASSERT_TRUE(dos::ReplaceFile("KWMAIN.CFG", kNew).ok());
  EXPECT_EQ(StatOf("KWMAIN.CFG").st_uid, kOtherUser);
  EXPECT_EQ(StatOf("KWMAIN.CFG").st_gid, kOtherUser);
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kNew);
}

// A user who may write the file but not give a new one its owner, or not
// make files in its folder, still saves it: in place.
TEST(ReplaceFile, AnOwnerOrFolderThatANewFileCannotKeepMeansInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user";
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t file_owner;
  };
  // In the first case user 1234 may make files in the folder, but a new one would belong to 1234
  // and not to root. In the second the user owns the file but cannot add a name to root's folder.
  const Case cases[] = {
      {"someone else's file in an open folder", 0777, 0},
      {"a folder closed to new files", 0755, kOtherUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ScratchDir::Write("kw/KWMAIN.CFG", kOld);
    ASSERT_EQ(chown("kw/KWMAIN.CFG", c.file_owner, c.file_owner), 0);
    // Open to all for writing, so that writing in place is possible for the other user in both
    // cases.
    chmod("kw/KWMAIN.CFG", 0666);
    chmod("kw", c.folder_mode);
    // mkdtemp makes the scratch directory for its owner alone; the other user needs search
    // permission on it to reach kw at all.
    chmod(dir.path().c_str(), 0755);
    const ino_t inode = StatOf("kw/KWMAIN.CFG").st_ino;
    const dos::SaveResult r = SaveAsOtherUser(dir.path() + "/kw/KWMAIN.CFG", kNew);
    EXPECT_TRUE(r.ok()) << static_cast<int>(r.error);
    EXPECT_EQ(r.outcome, SaveOutcome::kWrittenInPlace);
    EXPECT_EQ(StatOf("kw/KWMAIN.CFG").st_ino, inode);
    EXPECT_EQ(StatOf("kw/KWMAIN.CFG").st_uid, c.file_owner);
    EXPECT_EQ(ScratchDir::Read("kw/KWMAIN.CFG"), kNew);
    EXPECT_EQ(std::distance(fs::directory_iterator("kw"), fs::directory_iterator{}), 1);
  }
}

}  // namespace

namespace {

// The ACL of a file in its extended attribute's own form: the owner rw-,
// user 1234 rw-, the group r--, the mask rw-, others r--.
std::string AclBytes() {
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  // The entries stand in the order of their tags. Those that name no particular user or group
  // carry 0xFFFFFFFF as their id.
  const Entry entries[] = {
      {0x01, 6, 0xFFFFFFFF}, {0x02, 6, 1234},       {0x04, 4, 0xFFFFFFFF},
      {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF},
  };
  std::string bytes;
  // Appends the low n bytes of v, lowest first, whatever the host's byte order: put(1234, 4) adds
  // D2 04 00 00. The whole attribute comes to 4 + 5 * 8 = 44 bytes.
  auto put = [&bytes](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 4);  // version
  for (const Entry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  // getxattr fails with a negative result if the attribute is absent or longer than the buffer;
  // both read as "(none)". The ACL's 44 bytes fit.
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

}  // namespace

TEST(ReplaceFile, KeepsTheAclAndTheExtendedAttributesOfTheOldFile) {
  ScratchDir dir;
  ScratchDir::Write("KWEXTED.CFG", kOld);
  chmod("KWEXTED.CFG", 0644);
  const std::string acl = AclBytes();
  if (setxattr("KWEXTED.CFG", "user.origin", "node 7", 6, 0) != 0 ||
      setxattr("KWEXTED.CFG", "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no ACLs or user attributes";
  }
  // Read after the ACL is set, because that changes the mode: the group's bits now show the mask,
  // so 0644 has become 0664.
  const mode_t mode = StatOf("KWEXTED.CFG").st_mode;
  const ino_t inode = StatOf("KWEXTED.CFG").st_ino;
  const dos::SaveResult r = dos::ReplaceFile("KWEXTED.CFG", kNew);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.outcome, SaveOutcome::kReplaced);
  // The old file still exists while the new one is written, so the two cannot share an inode
  // number.
  EXPECT_NE(StatOf("KWEXTED.CFG").st_ino, inode);
  EXPECT_EQ(ScratchDir::Read("KWEXTED.CFG"), kNew);
  EXPECT_EQ(Attribute("KWEXTED.CFG", "user.origin"), "node 7");
  EXPECT_EQ(Attribute("KWEXTED.CFG", "system.posix_acl_access"), acl);
  EXPECT_EQ(StatOf("KWEXTED.CFG").st_mode, mode) << "the group's bits are the ACL's mask";
  EXPECT_EQ(Entries(), std::vector<std::string>{"KWEXTED.CFG"});
}

TEST(ReplaceFile, AProcessEndedBySignalsMidSaveLeavesNoTemporaryFile) {
  ScratchDir dir;
  const std::string big_old(8 << 20, 'o');
  const std::string big_new(8 << 20, 'n');
  ScratchDir::Write("KWMAIN.CFG", big_old);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Even rounds write the new bytes and odd rounds the old ones, so a round usually starts
      // from the other contents and a mixed file would show.
      for (;;) (void)dos::ReplaceFile("KWMAIN.CFG", round % 2 ? big_old : big_new);
    }
    // The waits run from 2 to 20 ms in steps of 3, to hit different stages of a save.
    usleep(static_cast<useconds_t>(2000 + 3000 * (round % 7)));
    kill(child, round % 3 == 0 ? SIGINT : SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Entries(), std::vector<std::string>{"KWMAIN.CFG"}) << "round " << round;
    const std::string now = ScratchDir::Read("KWMAIN.CFG");
    // The signal may come before or after the rename, so either version is right, but only as a
    // whole.
    EXPECT_TRUE(now == big_old || now == big_new) << "round " << round;
  }
}

// SIGKILL, which no handler sees, can come between the new file's naming and
// its rename: the next save removes what such a save left, and only that.
TEST(ReplaceFile, TheNextSaveRemovesTheNameAKilledSaveLeft) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", kOld);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Once the child is waited for, its number belongs to no process. Without the wait it would stay
  // as a zombie and still seem to exist.
  waitpid(gone, nullptr, 0);
  const std::string stale = "KWMAIN.CFG." + std::to_string(gone) + "-1~";
  // The parent of the test process is alive, so a file marked with its number may belong to a save
  // in progress and has to stay.
  const std::string running = "KWMAIN.CFG." + std::to_string(getppid()) + "-1~";
  // The third name also ends in a tilde but has no process number in it, so it counts as the
  // user's own file.
  for (const std::string& name : {stale, running, std::string("KWMAIN.CFG.notes~")}) {
    ScratchDir::Write(name, "half");
  }
  ASSERT_TRUE(dos::ReplaceFile("KWMAIN.CFG", kNew).ok());
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), kNew);
  std::vector<std::string> kept = {"KWMAIN.CFG", "KWMAIN.CFG.notes~", running};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Entries(), kept);
}
