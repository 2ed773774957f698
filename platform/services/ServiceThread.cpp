/*
 * Works off a queue of tasks on one thread, which sleeps while the queue is empty; mutex_ guards
 * the queue and the stop flag.
 */
#include "platform/services/ServiceThread.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

// thread_ is declared last, so the members Run uses exist before it starts.
ServiceThread::ServiceThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

ServiceThread::~ServiceThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ServiceThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ServiceThread::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    try {
      // Run with the mutex released, so a task can post further ones.
      task();
    } catch (const std::exception& error) {
      Log::Error(name_ + " - a task failed: " + error.what());
    }
  }
}

}  // namespace platform
