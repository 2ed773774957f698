/*
 * Loads a group of clips in two stages and picks one of them for playing. The first stage checks
 * the JSON and fetches the bytes of each file; the second decodes them and builds the group.
 * Either stage stops at the first clip that fails, so a group is handed out complete or not at
 * all.
 */
#include "toolkit/media/AudioClipGroup.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentSystem.h"
#include "platform/media/AudioDevice.h"

namespace toolkit {

namespace {

// The clips' files, fetched on the worker and decoded on the main thread.
struct GroupFiles {
  std::vector<std::pair<std::string, std::string>> clips;  // name, bytes
};

// Drops the folders and the last extension: "sfx/Clack_1.wav" gives "Clack_1". Folders go first,
// so a dot in a folder name does not count.
std::string Stem(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::shared_ptr<platform::AudioClip> AudioClipGroup::PickAny(platform::Random& random) const {
  if (Clips.empty()) return nullptr;
  if (Clips.size() == 1) return Clips.front();
  // Relies on Range leaving out its upper bound: three clips need an index from 0 to 2.
  return Clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(Clips.size())))];
}

void AudioClipGroup::RegisterType(platform::ContentSystem& content) {
  content.RegisterType<AudioClipGroup, GroupFiles>(
      kTypeName,
      [](const std::string& bytes, const platform::ContentLocation& at, const platform::ContentFetcher& fetcher,
         GroupFiles& out) {
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object and so fails the check below. An empty "clips" array passes and makes an empty
        // group.
        const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
        if (!json.is_object() || !json.contains("clips") || !json["clips"].is_array()) {
          return platform::Status::Error("CONTENT_BAD_ASSET", at.key + ": a group is {\"clips\": [files]}");
        }
        for (const nlohmann::json& file : json["clips"]) {
          if (!file.is_string()) return platform::Status::Error("CONTENT_BAD_ASSET", at.key + ": a clip is a file name");
          std::string clip;
          platform::Status status = fetcher.FetchRelative(file.get<std::string>(), clip);
          if (!status) return status;
          out.clips.emplace_back(Stem(file.get<std::string>()), std::move(clip));
        }
        return platform::Status{};
      },
      [](GroupFiles& data, const platform::ContentLocation& at, std::shared_ptr<AudioClipGroup>& out) {
        auto group = std::make_shared<AudioClipGroup>();
        // The content key becomes the name under which AudioSystem lists the group.
        group->name = at.key;
        for (const auto& [name, bytes] : data.clips) {
          platform::Status status;
          auto clip = platform::AudioDevice::Current().Decode(bytes, name, status);
          if (clip == nullptr) return status;
          group->Clips.push_back(std::move(clip));
        }
        // Set only after every clip has decoded, so an error leaves the output untouched.
        out = std::move(group);
        return platform::Status{};
      });
}

}  // namespace toolkit
