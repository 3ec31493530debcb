/*
 * Passes saves between two threads under one mutex. Save queues a job and wakes the worker; Run
 * writes it with the lock released and leaves an outcome; Report collects outcomes on the calling
 * thread, counts them and runs the callbacks. writing_ names the job that has left the queue but
 * has no outcome yet, so the writer is idle only when both are empty.
 */
#include "engine/platform/save_writer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside {

// The thread starts during construction, so worker_ must stay declared after the mutex,
// conditions, queue and stop_ that Run uses.
SaveWriter::SaveWriter() : worker_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();  // the worker empties the queue before it stops
}

SaveWriter& SaveWriter::Current() { return Engine::Current().System<SaveWriter>(); }

void SaveWriter::Save(const std::string& path, std::string contents, Done done) {
  auto start = std::chrono::steady_clock::now();
  ++handedOver_;
  Job job{path, std::move(contents), FileSystem::Current().faults, std::move(done)};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An older save of this file that has not started is out of date: the newer one takes its turn.
    auto older = std::find_if(queue_.begin(), queue_.end(), [&](const Job& q) { return q.path == path; });
    // A write already under way has left the queue; it finishes and the newer save follows it.
    if (older != queue_.end()) queue_.erase(older);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  frameThreadSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SaveWriter::IsPending(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writing_ == path) return true;
  return std::any_of(queue_.begin(), queue_.end(), [&](const Job& q) { return q.path == path; });
}

void SaveWriter::FlushIfPending(const std::string& path) {
  Engine* engine = Engine::CurrentOrNull();
  SaveWriter* writer = engine ? engine->FindSystem<SaveWriter>() : nullptr;
  if (writer && writer->IsPending(path)) writer->Flush();
}

void SaveWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [this] { return queue_.empty() && writing_.empty(); });
}

void SaveWriter::Flush(bool final) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
  }
  Report();
  if (!final || unsaved_.empty()) return;
  std::vector<Job> retry;
  // Emptied before retrying, because Report adds whatever fails again.
  retry.swap(unsaved_);
  for (Job& job : retry) Save(job.path, std::move(job.contents), std::move(job.done));
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
  }
  Report();
}

void SaveWriter::Report() {
  std::vector<Outcome> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (outcomes_.empty()) return;
    // Taken out so the callbacks run unlocked: one that calls Save would otherwise deadlock on
    // mutex_.
    done.swap(outcomes_);
  }
  for (Outcome& o : done) {
    auto same = [&](const Job& j) { return j.path == o.job.path; };
    // Any newer outcome for a path drops its older failed contents, so a retry cannot overwrite a
    // later save.
    unsaved_.erase(std::remove_if(unsaved_.begin(), unsaved_.end(), same), unsaved_.end());
    if (o.status == WriteStatus::Ok) {
      ++written_;
      ++FileSystem::Current().atomicWrites;
    } else {
      ++failed_;
      Log::Error(Files::SaveFailureLine(o.job.path, o.status, o.detail));
      unsaved_.push_back(Job{o.job.path, o.job.contents, {}, o.job.done});
    }
    if (o.job.done) o.job.done(o.status);
  }
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = job.path;
    lock.unlock();
    Outcome outcome;
    outcome.status = Files::WriteAtomicDetached(job.path, job.contents, job.faults, &outcome.detail);
    outcome.job = std::move(job);
    lock.lock();
    // Cleared under the same lock that adds the outcome, so a waiting Flush finds it to report.
    writing_.clear();
    outcomes_.push_back(std::move(outcome));
    idle_.notify_all();
  }
}

}  // namespace airside
