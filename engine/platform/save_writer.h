#pragma once
// SaveWriter: writes saves on a worker thread, so the frame never waits on the disk (a save's two flushes to
// disk take about 10 ms). The frame thread only hands over the bytes. Saves land in the order they were
// handed over, each one atomic (Files::WriteAtomicDetached: temporary file, flush, rename). A save of a file
// that still waits its turn is replaced by a newer one of the same file: the newest contents win and the
// disk is not asked to write what is already out of date.
//
// A failure is logged on the frame thread (at the end of the frame, or in Flush) with the line a direct
// save gives, and the save's `done` callback hears of it; the failed contents are tried once more when the
// writer is flushed for good (quit), unless a newer save of that file came. Reads and direct writes through
// Files flush a pending save of their file first, so they always see the newest record; the engine's end
// flushes whatever is left.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/platform/file_system.h"

namespace airside {

class SaveWriter : public EngineSystem {
 public:
  using Done = std::function<void(WriteStatus)>;

  SaveWriter();
  ~SaveWriter() override;  // writes what is left, without logging (the engine is going)
  static SaveWriter& Current();

  // Hands the contents over; returns at once. `done` runs on the frame thread once the save landed or
  // failed (never for a save replaced by a newer one of the same file). The test faults of FileSystem in
  // force now apply to this save.
  void Save(const std::string& path, std::string contents, Done done = {});
  // The same, making the bytes here (make() returns them), so the frame thread's whole part of the save is
  // counted in frameThreadSeconds().
  template <class Make>
  void SaveMade(const std::string& path, Make&& make, Done done = {}) {
    auto start = std::chrono::steady_clock::now();
    std::string bytes = make();
    frameThreadSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Save(path, std::move(bytes), std::move(done));
  }
  // Returns once every save handed over is on disk or has failed, then logs and reports them.
  // `final` also retries the saves that failed (quit, a signal).
  void Flush(bool final = false);
  // Flushes the current engine's writer when it holds a save of this path (Files' reads and writes).
  static void FlushIfPending(const std::string& path);
  bool IsPending(const std::string& path) const;

  void OnEndFrame() override { Report(); }

  // Counts: saves handed over, and saves that reached the disk / failed (as reported so far).
  long handedOver() const { return handedOver_; }
  long written() const { return written_; }
  long failed() const { return failed_; }
  // Time the frame thread has spent on saves so far: handing them over, and making the bytes of SaveMade.
  double frameThreadSeconds() const { return frameThreadSeconds_; }

 private:
  struct Job {
    std::string path;
    std::string contents;
    FileFaults faults;
    Done done;
  };
  struct Outcome {
    Job job;
    WriteStatus status = WriteStatus::Ok;
    std::string detail;
  };
  void Run();
  void Report();
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;       // at most one waiting save per path
  std::string writing_;         // the path the worker is writing, empty when idle
  std::vector<Outcome> outcomes_;  // landed or failed, not reported yet
  bool stop_ = false;
  std::thread worker_;

  // Frame thread only.
  std::vector<Job> unsaved_;  // failed and not replaced since: retried by a final flush
  long handedOver_ = 0, written_ = 0, failed_ = 0;
  double frameThreadSeconds_ = 0;
};

}  // namespace airside
