/*
 * Forwards the save file's DataRefreshed to a scene event, dropping the argument, and listens only
 * while the component is enabled.
 */
#include "persistence/document/save_file_event_trigger.h"

#include "persistence/document/save_file.h"

namespace wx {

void SaveFileEventTrigger::OnEnable() {
  ListenWhileEnabled(SaveFile::Instance()->DataRefreshed, this, &SaveFileEventTrigger::HandleDataRefreshed);
}

void SaveFileEventTrigger::HandleDataRefreshed(SaveFile*) { dataRefreshed.Invoke(); }

}  // namespace wx
