#pragma once
// Units of wall-clock time generated since a saved start moment, one per generation interval
// (energy that refills while the game is closed, say). The start moment lives in the save file's
// current document under the key, so the count survives restarts; harvesting moves it forward.
// Nothing here saves the file: the entry changes in the open document.
//
// The start is kept as universal time, 64-bit (the saved date-time text), so that daylight
// saving and time-zone changes do not move it. A start saved in the older form, a float of local
// hours since BasicDataTypeStorage's reference date, is still read. A clock set back before the
// start counts as no time passed.
#include <string>

#include "engine/date_time.h"

namespace wx {

class TimeGeneratedValue {
 public:
  // The interval at least 1 second.
  explicit TimeGeneratedValue(float generationInterval = 1800, std::string key = "timed value");

  // The save key of the start moment.
  std::string key;

  float GenerationInterval() const { return generationInterval_; }
  // At least 0.01 second.
  void SetGenerationInterval(float seconds);

  // Whether the document holds a start moment under the key.
  bool IsGenerating() const;
  // The start moment in universal time; now when none is stored.
  engine::DateTime GenerateStartDateTime() const;
  // A local time is stored as the same moment in universal time.
  void SetGenerateStartDateTime(engine::DateTime start);

  // Elapsed seconds / interval; 0 when not generating or when no time has passed.
  float GeneratedValue() const;
  // The time until the next whole unit (at least the first one).
  engine::TimeSpan TimeSpanToNextIntegerValue() const;
  // How far the current unit is made, 0 to 1.
  float ProgressToNextIntegerValue() const;

  // Starts from now, keeping a start already stored.
  void StartGenerating();
  // Removes the start moment.
  void StopGenerating();
  // Moves the start forward by the harvested units, at most the units generated so far.
  void HarvestGeneratedValue(float harvestValue);

 private:
  // Seconds from the start to now, at least 0.
  double ElapsedSeconds() const;
  double GeneratedUnits() const;

  float generationInterval_;
};

}  // namespace wx
