/*
 * Loads catalogues and assets off the main thread and completes their handles on it. A load call
 * makes a handle state and queues a job with Run; a worker fetches the bytes and prepares the
 * data, then Post sends the result to the main queue, where the asset is finished and Complete
 * runs the callbacks. The cache, the readers and the contents of entries are touched on the main
 * thread only and have no lock, while the job queue is shared under jobsMutex_. Posted tasks and
 * release callbacks can outlive the system, so they check Shared first.
 */
#include "platform/content/ContentSystem.h"

#include <curl/curl.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/content/TextAsset.h"
#include "platform/content/Texture.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

namespace {

ContentSystem* current = nullptr;

std::mutex transformMutex;
ContentSystem::UrlTransform transform;

// "art/hero.png?v=2" gives "hero": the folder goes first, then the query or fragment, then the
// extension.
std::string StemOf(const std::string& address) {
  const std::size_t slash = address.find_last_of("/\\");
  std::string file = slash == std::string::npos ? address : address.substr(slash + 1);
  const std::size_t query = file.find_first_of("?#");
  if (query != std::string::npos) file.resize(query);
  return std::filesystem::path(file).stem().string();
}

Status ReadFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Status::Error("CONTENT_MISSING", path.string() + ": no such file");
  // Tested before opening, so an oversized file is turned away unread; one of exactly maxBytes
  // passes.
  if (size > maxBytes) return Status::Error("CONTENT_TOO_LARGE", path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Error("CONTENT_MISSING", path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  bytes = std::move(text).str();
  return {};
}

}  // namespace

// What a posted task needs to know: is the system it belongs to still there.
struct ContentSystem::Shared {
  bool alive = true;
};

// `refs` counts the handles not yet released and `waiting` the states to complete when the read
// ends. The read's own tasks share ownership, so an entry dropped from the cache in mid-load stays
// usable until they finish.
struct ContentSystem::Entry {
  int refs = 0;
  bool done = false;
  Status status;
  ContentHandle::Item item;
  std::vector<std::shared_ptr<ContentHandle::State>> waiting;
};

Status ContentFetcher::FetchRelative(const std::string& relative, std::string& bytes) const {
  const std::string address = ContentCatalog::IsWebAddress(relative) ? std::string() : ContentCatalog::Resolve(base_, relative);
  if (address.empty()) return Status::Error("CONTENT_REFUSED", relative + ": not beside " + base_);
  return fetch_(address, bytes);
}

ContentSystem::ContentSystem(Runtime& runtime) : ContentSystem(runtime, Options{}) {}

ContentSystem::ContentSystem(Runtime& runtime, Options options)
    : runtime_(runtime),
      options_(std::move(options)),
      mainQueue_(runtime.primaryQueueShared()),
      shared_(std::make_shared<Shared>()) {
  // Once, on the main thread: the workers' transfers rely on it.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RegisterBuiltinTypes();
  // With no worker a queued job would never run, so 0 or a negative count becomes 1.
  const int workers = options_.workers < 1 ? 1 : options_.workers;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  current = this;
}

ContentSystem::~ContentSystem() {
  // Tasks already in the main queue, and any a worker still posts before it is joined, now do
  // nothing.
  shared_->alive = false;
  {
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
    jobs_.clear();
  }
  // Ends downloads in progress, which the joins below would otherwise wait out.
  cancel_ = true;
  jobsChanged_.notify_all();
  for (auto& worker : workers_) worker.join();
  // Destroying an older system must leave a newer one current.
  if (current == this) current = nullptr;
}

ContentSystem* ContentSystem::Current() { return current; }

std::filesystem::path ContentSystem::BuiltinFolder() {
  return current != nullptr ? current->options_.builtinFolder : std::filesystem::path("content");
}

Status ContentSystem::ReadBuiltinFile(const std::string& relative, std::string& bytes) {
  // The resolved address is used only as a test: empty means the path leaves the folder.
  // "catalog.json" merely serves as a base at the folder's top and is not opened.
  if (ContentCatalog::Resolve("catalog.json", relative).empty()) {
    return Status::Error("CONTENT_REFUSED", relative + ": not a path inside the content folder");
  }
  constexpr std::size_t kLimit = 16u * 1024u * 1024u;
  return ReadFile(BuiltinFolder() / relative, kLimit, bytes);
}

std::string ContentSystem::ReadResourceText(const std::string& name) {
  std::string text;
  if (ReadBuiltinFile("resources/" + name, text) || ReadBuiltinFile("resources/" + name + ".txt", text)) return text;
  Log::Error("Text resource not found: " + name);
  return {};
}

void ContentSystem::SetWebRequestOverride(UrlTransform hook) {
  std::lock_guard lock(transformMutex);
  transform = std::move(hook);
}

std::string ContentSystem::TransformUrl(const std::string& url) {
  UrlTransform hook;
  {
    std::lock_guard lock(transformMutex);
    // Copied under the lock but called outside it, so a slow hook does not hold up other threads
    // and a hook may itself call SetWebRequestOverride without deadlock.
    hook = transform;
  }
  return hook ? hook(url) : url;
}

void ContentSystem::RegisterBuiltinTypes() {
  RegisterType<TextAsset, TextAsset>(
      "TextAsset",
      [](const std::string& bytes, const ContentLocation& at, const ContentFetcher&, TextAsset& out) {
        out = TextAsset{StemOf(at.address), bytes};
        return Status{};
      },
      [](TextAsset& data, const ContentLocation&, std::shared_ptr<TextAsset>& out) {
        out = std::make_shared<TextAsset>(std::move(data));
        return Status{};
      });
  // Decoding sits in the prepare half to keep its cost on a worker; the main thread only moves the
  // pixels.
  RegisterType<Texture, Texture>(
      "Texture",
      [](const std::string& bytes, const ContentLocation& at, const ContentFetcher&, Texture& out) {
        return Texture::Decode(bytes, StemOf(at.address), out);
      },
      [](Texture& data, const ContentLocation&, std::shared_ptr<Texture>& out) {
        out = std::make_shared<Texture>(std::move(data));
        return Status{};
      });
}

// --- worker side ---

void ContentSystem::Run(std::function<void()> job) {
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  jobsChanged_.notify_one();
}

void ContentSystem::WorkerLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(jobsMutex_);
      // The predicate covers spurious wake-ups and a job queued before this worker began to wait.
      jobsChanged_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // An exception leaving a thread's function would terminate the process.
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("ContentSystem - a load failed on its worker: ") + e.what());
    }
  }
}

Status ContentSystem::FetchAddress(const std::string& address, std::string& bytes) const {
  if (ContentCatalog::IsWebAddress(address)) {
    // The rewrite happens here, after the cache key was made, so assets are cached under their
    // catalogue address whatever the hook returns.
    const std::string url = TransformUrl(address);
    return HttpDownload::Get(url, options_.download, &cancel_, bytes);
  }
  return ReadFile(address, options_.maxFileBytes, bytes);
}

// --- main side ---

void ContentSystem::Post(std::function<void()> task) {
  mainQueue_->Post([shared = std::weak_ptr<Shared>(shared_), task = std::move(task)] {
    if (auto alive = shared.lock(); alive && alive->alive) task();
  });
}

void ContentSystem::Complete(ContentHandle::State& state, Status status) {
  // The first outcome stands: a load ended by Release ignores the result that arrives later.
  if (state.done) return;
  state.done = true;
  state.progress = 1.0f;
  state.status = std::move(status);
  // Taken out before running, since a callback may add another; `done` is already set, so that one
  // runs at once.
  auto calls = std::exchange(state.onDone, {});
  for (auto& call : calls) call();
}

ContentHandle ContentSystem::InitializeAsync() {
  return LoadCatalogAsync((options_.builtinFolder / options_.builtinCatalog).string(), "Default");
}

ContentHandle ContentSystem::LoadCatalogAsync(const std::string& address, const std::string& name) {
  auto state = std::make_shared<ContentHandle::State>();
  ++readsStarted_;
  Run([this, state, address, name] {
    std::string bytes;
    Status status = FetchAddress(address, bytes);
    auto catalog = std::make_shared<ContentCatalog>();
    if (status) status = ContentCatalog::Parse(bytes, address, name, *catalog);
    Post([state, status, catalog] {
      if (status) state->items.push_back({typeid(ContentCatalog), catalog});
      Complete(*state, status);
    });
  });
  return ContentHandle(state);
}

ContentHandle ContentSystem::LoadAssetAsync(const ContentLocation& location) {
  auto state = std::make_shared<ContentHandle::State>();
  auto reader = readers_.find(location.type);
  if (reader == readers_.end()) {
    // Even this failure is posted, so callers can attach OnDone before it completes.
    Post([state, location] {
      Complete(*state, Status::Error("CONTENT_UNKNOWN_TYPE",
                                     location.key + ": no reader for the type \"" + location.type + "\""));
    });
    return ContentHandle(state);
  }
  // The separator keeps pairs apart: type "a" with address "bc" and type "ab" with address "c"
  // would otherwise both give "abc".
  const std::string cacheKey = location.type + '\n' + location.address;
  std::shared_ptr<Entry>& slot = cache_[cacheKey];
  const bool fresh = slot == nullptr;
  if (fresh) slot = std::make_shared<Entry>();
  std::shared_ptr<Entry> entry = slot;
  // Lowered only through state->release, so each load needs its own Release, made on any copy of
  // its handle.
  ++entry->refs;
  // Weak references let a handle outlive both the system and a failed entry; Unref ignores a null
  // entry.
  state->release = [this, shared = std::weak_ptr<Shared>(shared_), cacheKey, held = std::weak_ptr<Entry>(entry)] {
    if (auto alive = shared.lock(); alive && alive->alive) Unref(cacheKey, held.lock());
  };
  if (entry->done) {
    Post([state, entry] {
      if (state->released) return;
      if (entry->status) state->items.push_back(entry->item);
      Complete(*state, entry->status);
    });
  } else {
    entry->waiting.push_back(state);
  }
  // Two loads of one asset before it arrives give refs 2 but a single read.
  if (!fresh) return ContentHandle(state);

  ++readsStarted_;
  // The reader is copied so that the worker does not look into readers_, which RegisterType may
  // change meanwhile.
  Run([this, entry, location, read = reader->second] {
    std::string bytes;
    std::any data;
    Status status = FetchAddress(location.address, bytes);
    if (status) {
      ContentFetcher fetcher(location.address, [this](const std::string& address, std::string& out) {
        return FetchAddress(address, out);
      });
      status = read.prepare(bytes, location, fetcher, data);
    }
    Post([this, entry, location, read, status, data = std::move(data)]() mutable {
      std::shared_ptr<void> value;
      if (status) status = read.finish(data, location, value);
      // A failure is not kept: the next load of the asset tries again.
      if (!status) Forget(location.type + '\n' + location.address, entry);
      // insert reports true only for an address not seen before, so retries of a broken picture
      // log once.
      if (status.name() == Texture::kBadTexture && undecodedPictures_.insert(location.address).second) {
        Log::Error("ContentSystem - a picture is left out: " + status.message());
      }
      // Set before the callbacks run: one that loads this asset again then takes the finished
      // path, or starts a new read if this one failed.
      entry->done = true;
      entry->status = status;
      entry->item = {read.type, std::move(value)};
      for (auto& waiting : std::exchange(entry->waiting, {})) {
        // Tested on each turn, because an earlier callback may have released a later waiter.
        if (waiting->released) continue;
        if (status) waiting->items.push_back(entry->item);
        Complete(*waiting, status);
      }
    });
  });
  return ContentHandle(state);
}

// Only the cache's share is dropped; a pointer obtained through Result keeps the asset alive.
void ContentSystem::Unref(const std::string& cacheKey, const std::shared_ptr<Entry>& entry) {
  if (entry != nullptr && --entry->refs <= 0) Forget(cacheKey, entry);
}

void ContentSystem::Forget(const std::string& cacheKey, const std::shared_ptr<Entry>& entry) {
  auto found = cache_.find(cacheKey);
  // The key may by now belong to a newer entry, for instance when a failed load was retried before
  // its old handle was released, and that one must stay.
  if (found != cache_.end() && found->second == entry) cache_.erase(found);
}

ContentHandle ContentSystem::LoadAssetsAsync(const std::vector<ContentLocation>& locations,
                                             std::function<void(const ContentHandle::Item&)> each) {
  auto state = std::make_shared<ContentHandle::State>();
  // With no parts, no callback would ever complete the handle.
  if (locations.empty()) {
    Post([state] { Complete(*state, {}); });
    return ContentHandle(state);
  }
  struct Parts {
    std::vector<ContentHandle> handles;
    std::size_t finished = 0;
    Status firstError;
  };
  auto parts = std::make_shared<Parts>();
  // Slots are made up front, so values keep the order asked for whatever order they arrive in.
  state->items.resize(locations.size());
  state->release = [parts] {
    for (auto& handle : parts->handles) handle.Release();
  };
  for (std::size_t i = 0; i < locations.size(); ++i) {
    ContentHandle part = LoadAssetAsync(locations[i]);
    parts->handles.push_back(part);
    // Weak captures: the parts' callbacks must not keep the whole load alive.
    part.OnDone([weakState = std::weak_ptr<ContentHandle::State>(state), weakParts = std::weak_ptr<Parts>(parts),
                 weakPart = std::weak_ptr<ContentHandle::State>(part.state()), i, each, total = locations.size()] {
      auto state = weakState.lock();
      auto parts = weakParts.lock();
      ContentHandle part(weakPart.lock());
      if (state == nullptr || parts == nullptr || part.state() == nullptr || state->released) return;
      ++parts->finished;
      // Failed parts count too: one of four finished gives 0.25.
      state->progress = static_cast<float>(parts->finished) / static_cast<float>(total);
      if (part.succeeded()) {
        state->items[i] = part.state()->items.front();
        if (each) each(state->items[i]);
      } else if (parts->firstError.ok()) {
        // The first failure to arrive, not the first in the list.
        parts->firstError = part.status();
      }
      if (parts->finished == total) {
        // A failed group shows no values, though `each` may have seen some; the parts stay
        // referenced until Release.
        if (!parts->firstError.ok()) state->items.clear();
        Complete(*state, parts->firstError);
      }
    });
  }
  return ContentHandle(state);
}

}  // namespace platform
