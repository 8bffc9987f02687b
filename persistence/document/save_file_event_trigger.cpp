#include "persistence/document/save_file_event_trigger.h"

#include "persistence/document/save_file.h"

namespace wx {

void SaveFileEventTrigger::OnEnable() {
  listened_ = SaveFile::Instance();
  listened_->DataRefreshed.Add(this, &SaveFileEventTrigger::HandleDataRefreshed);
}

void SaveFileEventTrigger::OnDisable() {
  if (listened_) listened_->DataRefreshed.Remove(this, &SaveFileEventTrigger::HandleDataRefreshed);
  listened_ = nullptr;
}

void SaveFileEventTrigger::HandleDataRefreshed(SaveFile*) { dataRefreshed.Invoke(); }

}  // namespace wx
