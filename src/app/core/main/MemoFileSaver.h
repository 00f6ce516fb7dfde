#pragma once
// The main window's saves of memo files and of the settings file, and how often their failures
// are told. A save the user asks for (closing or exiting the program, a command that writes a
// file, the save before a plug-in's command, the settings dialog's OK) reports every failure.
// An automatic one (the loss of activation, the timer, hiding to the notification area)
// reports a file's failure only when it was not reported since the file was last saved: a file
// another program holds open would otherwise bring a box at every loss of activation or hide,
// and each box's closing moves the activation and starts the next try. For the same reason no
// automatic save starts while a save is under way (its failure box may be up). A file that
// failed stays modified: the first save that can writes its edits.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace qx {

class TConfig;
class TMemoFile;
class TMemoFileList;

enum class TSaveCause : uint8_t { kAsked, kAutomatic };

class TMemoFileSaver {
 public:
  // Writes file as it stands, at the user's command (a new file, an import, the emptied trash):
  // a failure is reported, and false.
  bool Save(TMemoFile& file);
  // Every modified memo file, in list order: put into its natural order, saved, sorted back for
  // display. The data folder is made first. False when a save failed, so that an exit can ask
  // before the edits are lost; an automatic save that cannot start writes nothing and is true.
  bool SaveModified(TMemoFileList& files, const std::string& dataPath, bool usePriority,
                    int32_t sortMode, TSaveCause cause);
  // The settings file, after the data folder is made; false when it could not be written. An
  // automatic save that cannot start writes nothing and is true.
  bool SaveSettings(TConfig& settings, const std::string& dataPath, TSaveCause cause);

 private:
  // Runs save, which reports its failure when told to, and keeps in told whether a failure of
  // what it writes has been reported since that was last saved.
  static bool SaveTelling(bool& told, TSaveCause cause, const std::function<bool(bool)>& save);
  // Runs save after the data folder is made, unless it is automatic and another save is under
  // way (then true, nothing written).
  bool SaveIntoDataFolder(const std::string& dataPath, TSaveCause cause,
                          const std::function<bool()>& save);
  bool SaveFile(TMemoFile& file, TSaveCause cause);

  std::map<uint32_t, bool> filesTold_;  // by file id
  bool settingsTold_ = false;
  bool saving_ = false;
};

}  // namespace qx
