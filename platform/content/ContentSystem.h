#pragma once
// ContentSystem: the addressable content of the game. Catalogues (ContentCatalog)
// say where each asset key lives; this loads catalogues and assets asynchronously
// and hands out ContentHandles. Reading files and downloading run on worker threads;
// every completion runs on the main thread, in the dispatch stage of a later frame,
// never inside the call that started the load.
//
// Assets are cached by type and address: a second load of one asset while the first
// is loading or held shares it (one fetch, one decode); the last Release frees it.
//
// Each asset type has a reader in two halves: `prepare` runs on a worker and turns
// the file's bytes into plain data (it may fetch further files beside the asset);
// `finish` runs on the main thread and makes the asset from that data (scene
// templates, for instance).
//
//   content.RegisterType<Texture, Texture>("Texture",
//       [](const std::string& bytes, const ContentLocation& at, const ContentFetcher&, Texture& out) {...},
//       [](Texture& data, const ContentLocation&, std::shared_ptr<Texture>& out) {...});
//   ContentHandle handle = content.LoadAssetAsync(location);
//   co_await handle;  // then handle.Result<Texture>()
#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentHandle.h"
#include "platform/content/ContentLocation.h"
#include "platform/content/HttpDownload.h"
#include "platform/core/Status.h"

namespace platform {

class Runtime;
class DispatchQueue;

// Fetches files for a reader on a worker thread: the asset's neighbours by relative path.
class ContentFetcher {
 public:
  using Fetch = std::function<Status(const std::string& address, std::string& bytes)>;
  ContentFetcher(std::string base, Fetch fetch) : base_(std::move(base)), fetch_(std::move(fetch)) {}
  // `relative` beside the asset; an address that would leave its folder is refused.
  Status FetchRelative(const std::string& relative, std::string& bytes) const;

 private:
  std::string base_;
  Fetch fetch_;
};

class ContentSystem {
 public:
  struct Options {
    std::filesystem::path builtinFolder = "content";  // the application's own content
    std::string builtinCatalog = "generated/catalog.json";  // in builtinFolder, made by the build
    HttpDownload::Options download;
    std::size_t maxFileBytes = 64u * 1024u * 1024u;
    int workers = 2;
  };
  using UrlTransform = std::function<std::string(const std::string& url)>;

  ContentSystem(Runtime& runtime, Options options);
  explicit ContentSystem(Runtime& runtime);
  ~ContentSystem();
  ContentSystem(const ContentSystem&) = delete;
  ContentSystem& operator=(const ContentSystem&) = delete;

  // The most recently created system still alive; null when none.
  static ContentSystem* Current();
  const Options& options() const { return options_; }
  Runtime& runtime() const { return runtime_; }

  // The application's content folder: the current system's, else "content".
  static std::filesystem::path BuiltinFolder();
  // A file of the application's content by its path inside that folder ("" and ".." refused).
  static Status ReadBuiltinFile(const std::string& relative, std::string& bytes);
  // A text file of the built-in "resources" folder (name as given, else with ".txt");
  // "" with an error line when there is none.
  static std::string ReadResourceText(const std::string& name);

  // Rewrites every web address before it is requested (catalogues and assets), for
  // every content system of the process; installed before the first scene loads.
  static void SetWebRequestOverride(UrlTransform transform);
  static std::string TransformUrl(const std::string& url);

  template <class T, class Data>
  void RegisterType(std::string typeName,
                    std::function<Status(const std::string& bytes, const ContentLocation&, const ContentFetcher&,
                                         Data& out)>
                        prepare,
                    std::function<Status(Data& data, const ContentLocation&, std::shared_ptr<T>& out)> finish);
  bool HasType(const std::string& typeName) const { return readers_.count(typeName) != 0; }

  // The application's catalogue (builtinFolder/builtinCatalog); its result is a ContentCatalog.
  ContentHandle InitializeAsync();
  // A catalogue at a file path or an http(s) URL, named `name`; not cached.
  ContentHandle LoadCatalogAsync(const std::string& address, const std::string& name);
  ContentHandle LoadAssetAsync(const ContentLocation& location);
  // Several assets under one handle: progress counts them, `each` sees each as it
  // arrives, and the handle fails when one fails (the others stay held until Release).
  ContentHandle LoadAssetsAsync(const std::vector<ContentLocation>& locations,
                                std::function<void(const ContentHandle::Item&)> each = {});

  // Assets held or loading, and how many fetch-and-decode runs were started (tests).
  std::size_t cachedCount() const { return cache_.size(); }
  std::uint64_t readsStarted() const { return readsStarted_; }

 private:
  struct Reader {
    std::type_index type = typeid(void);
    std::function<Status(const std::string&, const ContentLocation&, const ContentFetcher&, std::any&)> prepare;
    std::function<Status(std::any&, const ContentLocation&, std::shared_ptr<void>&)> finish;
  };
  struct Entry;
  struct Shared;

  void RegisterReader(std::string typeName, Reader reader) { readers_[std::move(typeName)] = std::move(reader); }
  void RegisterBuiltinTypes();
  // Worker side.
  void Run(std::function<void()> job);
  void WorkerLoop();
  Status FetchAddress(const std::string& address, std::string& bytes) const;
  // Main side.
  void Post(std::function<void()> task);
  static void Complete(ContentHandle::State& state, Status status);
  void Unref(const std::string& cacheKey, const std::shared_ptr<Entry>& entry);
  void Forget(const std::string& cacheKey, const std::shared_ptr<Entry>& entry);

  Runtime& runtime_;
  Options options_;
  std::shared_ptr<DispatchQueue> mainQueue_;
  std::shared_ptr<Shared> shared_;  // what posted tasks check before touching this
  std::map<std::string, Reader> readers_;
  std::map<std::string, std::shared_ptr<Entry>> cache_;
  std::uint64_t readsStarted_ = 0;
  // Pictures whose bytes did not decode: a failed load is tried again, but said once.
  std::set<std::string> undecodedPictures_;


  std::mutex jobsMutex_;
  std::condition_variable jobsChanged_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> workers_;
};

template <class T, class Data>
void ContentSystem::RegisterType(
    std::string typeName,
    std::function<Status(const std::string&, const ContentLocation&, const ContentFetcher&, Data&)> prepare,
    std::function<Status(Data&, const ContentLocation&, std::shared_ptr<T>&)> finish) {
  Reader reader;
  reader.type = typeid(T);
  reader.prepare = [prepare](const std::string& bytes, const ContentLocation& at, const ContentFetcher& fetcher,
                             std::any& out) {
    auto data = std::make_shared<Data>();
    out = data;
    try {
      return prepare(bytes, at, fetcher, *data);
    } catch (const std::exception& e) {
      return Status::Error("CONTENT_BAD_ASSET", at.key + ": " + e.what());
    }
  };
  reader.finish = [finish](std::any& data, const ContentLocation& at, std::shared_ptr<void>& out) {
    std::shared_ptr<T> asset;
    try {
      Status status = finish(*std::any_cast<std::shared_ptr<Data>&>(data), at, asset);
      out = std::move(asset);
      return status;
    } catch (const std::exception& e) {
      return Status::Error("CONTENT_BAD_ASSET", at.key + ": " + e.what());
    }
  };
  RegisterReader(std::move(typeName), std::move(reader));
}

}  // namespace platform
