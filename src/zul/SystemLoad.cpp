/// @file The alternative start-up of the library.
#include "zul/SystemLoad.h"

#include "zul/ClassRegistry.h"
#include "zul/TaskManager.h"

namespace zul {

// Creates the managers by name, then ranks the per-frame tasks. Creation has to come first,
// because the ranking goes through the task manager's published pointer and looks up class ids by
// registered name. The run list is sorted once, after the last priority has been set.
void SystemLoad() {
  // Only the task, time and character managers are registered under these names here.
  static const char* const managers[] = {
      "DeviceManagerImplement", "TaskManagerImplement",    "TimeManagerImplement",
      "CharaManagerImplement",  "ShaderManagerImplement",  "TextureManagerImplement",
      "FontManagerImplement",   "TouchManagerImplement",   "CameraManagerImplement",
      "ModelManagerImplement",  "UIManagerImplement",      "ResourceManagerImplement",
      "AudioManagerImplement",  "NetworkManagerImplement",
  };
  for (const char* name : managers) NewClass<ManagerImp>(name);

  TaskManager* tasks = TaskManager::getReference();
  // Without a task manager there is nothing to rank; managers created by the loop above are kept.
  if (!tasks) return;
  const int ranked[] = {
      GetClassId<ManagerImp>("DeviceManagerImplement"),
      GetClassId<ManagerImp>("TimeManagerImplement"),
      GetClassId<ManagerImp>("TouchManagerImplement"),
      GetClassId<ManagerImp>("CharaManagerImplement"),
      GetClassId<ManagerImp>("FontManagerImplement"),
      GetClassId<ClassBase>("UISystemImplement"),
      GetClassId<ManagerImp>("UIManagerImplement"),
      GetClassId<ManagerImp>("CameraManagerImplement"),
      GetClassId<ManagerImp>("AudioManagerImplement"),
  };
  // The order of the array is the ranking, so moving an entry changes when its task runs.
  for (int classId : ranked) tasks->setPriority(classId);  // -1 (not registered) is skipped
  tasks->refreshPriority();
}

}  // namespace zul
