// The sound and video services over the recording back ends: channels, names,
// groups, mute, button sounds and the takeover by a newer service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "MediaServiceFixture.h"
#include "platform/animation/Animation.h"
#include "platform/media/NullAudioDevice.h"
#include "platform/media/NullVideoDecoder.h"
#include "platform/ui/Button.h"
#include "toolkit/media/Animation_PlaySoundDuringClip.h"
#include "toolkit/media/AudioClipGroup.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using testing_media::MediaServiceFixture;

// Adds to the fixture the recording back ends and direct access to what they recorded.
class MediaServicesTest : public MediaServiceFixture {
 protected:
  // The base constructor has already installed the two null back ends, so Current returns exactly
  // those and the casts hold. The pointers own nothing.
  MediaServicesTest()
      : MediaServiceFixture(std::make_shared<platform::NullAudioDevice>(), std::make_shared<platform::NullVideoDecoder>()),
        audio(&static_cast<platform::NullAudioDevice&>(platform::AudioDevice::Current())),
        video(&static_cast<platform::NullVideoDecoder&>(platform::VideoDecoder::Current())) {}
  AudioSystem& Sound() { return *AudioSystem::Instance(); }
  // Lists the sounds in the order they were started, including repeats and sounds that have since
  // ended or been replaced. Playing() on the device, in contrast, gives just those still sounding.
  std::vector<std::string> PlayedNames() const {
    std::vector<std::string> names;
    for (const auto& played : audio->played()) names.push_back(played.clip);
    return names;
  }
  platform::NullAudioDevice* audio;
  platform::NullVideoDecoder* video;
};

TEST_F(MediaServicesTest, ChannelsAreNamedAfterTheirObjectsAndTheFirstIsTheDefault) {
  LoadAndWait();
  EXPECT_THAT(Sound().Channels, ::testing::SizeIs(2));
  EXPECT_EQ(Sound().DefaultChannel.get(), Channel("Audio/SFX"));
  // With no channel given the sound goes to the default one, SFX.
  Sound().PlayOneShot("Interface");
  EXPECT_EQ(Channel("Audio/SFX")->oneShotCount(), 1u);
  EXPECT_THAT(PlayedNames(), ElementsAre("Interface"));
  EXPECT_TRUE(Sound().AudioClipList.count("MusicLoop"));
  EXPECT_TRUE(Sound().AudioClipList.count("ClackGroup"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(MediaServicesTest, PlayReplacesTheChannelsSoundAndOneShotsOverlap) {
  LoadAndWait();
  Sound().Play("MusicLoop", "BGM");
  // Play stops what the channel was playing, so "Victory" is the only sound left. PlayOneShot
  // instead adds a voice on each call, which is why "CatFight" appears twice further down.
  Sound().Play("Victory", "BGM");
  EXPECT_THAT(audio->Playing(), ElementsAre("Victory"));
  ASSERT_FALSE(audio->played().empty());
  // The loop flag comes from the BGM source in the scene, not from the call to Play.
  EXPECT_TRUE(audio->played().back().loop);  // the channel loops
  Sound().PlayOneShot("CatFight", "SFX");
  Sound().PlayOneShot("CatFight", "SFX");
  EXPECT_THAT(audio->Playing(), ElementsAre("Victory", "CatFight", "CatFight"));
  Sound().Stop("BGM");
  EXPECT_THAT(audio->Playing(), ElementsAre("CatFight", "CatFight"));
}

TEST_F(MediaServicesTest, AMutedChannelPlaysNothingWithoutALog) {
  LoadAndWait();
  Sound().SetMute(true, "SFX");
  Sound().PlayOneShot("CatFight", "SFX");
  // The mute check comes before the name lookup, so even an unknown sound leaves no error on a
  // muted channel.
  Sound().Play("NoSuchSound", "SFX");
  EXPECT_TRUE(audio->played().empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  Sound().MuteAll(true);
  Sound().Play("MusicLoop", "BGM");
  EXPECT_TRUE(audio->played().empty());
  Sound().MuteAll(false);
  Sound().SetVolume(0.3f, "BGM");
  Sound().Play("MusicLoop", "BGM");
  ASSERT_EQ(audio->played().size(), 1u);
  // The channel's volume is handed to the device with the sound, so setting it before Play is
  // enough.
  EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.3f);
}

TEST_F(MediaServicesTest, MissingSoundsAndChannelsAreLoggedAndDropped) {
  LoadAndWait();
  Sound().Play("NoSuchSound", "SFX");
  EXPECT_TRUE(log.Contains("AudioSystem: Cannot find AudioClip NoSuchSound"));
  // This check has to come before the PlayOneShot below, which writes that very message into the
  // same log. Play reports just the failed lookup, while PlayOneShot adds a second message of its
  // own.
  EXPECT_FALSE(log.Contains("Sound [NoSuchSound] not found"));
  Sound().PlayOneShot("NoSuchSound", "SFX");
  EXPECT_TRUE(log.Contains("Sound [NoSuchSound] not found"));
  // The clip exists, so the unknown channel is what stops the sound here.
  Sound().PlayOneShot("Interface", "Nope");
  EXPECT_TRUE(log.Contains("AudioSystem: cannot find channel (Name = Nope)"));
  EXPECT_TRUE(audio->played().empty());
}

TEST_F(MediaServicesTest, BeforeTheLoadEndsEverySoundIsMissing) {
  ASSERT_TRUE(runtime.LoadScene("Sound").ok());
  // Two steps bring the scene in and start it, which is enough for a service instance but not for
  // its sounds.
  runtime.Step(0.0f);
  runtime.Step(0.0f);
  ASSERT_NE(AudioSystem::Instance(), nullptr);
  Sound().PlayOneShot("Interface");
  EXPECT_TRUE(log.Contains("Sound [Interface] not found"));
  EXPECT_TRUE(audio->played().empty());
  LoadAndWait();  // the catalogue's load is not left running
  Sound().PlayOneShot("Interface");
  EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(MediaServicesTest, AGroupPlaysOneOfItsClipsEachTime) {
  LoadAndWait();
  std::set<std::string> heard;
  // Assuming even, independent picks, the chance that 60 plays miss one of the three clips is
  // about 3 × (2/3)^60, less than one in a billion. The set drops repeats and sorts the names, so
  // the order of the picks does not matter.
  for (int i = 0; i < 60; ++i) Sound().PlayOneShot("ClackGroup");
  for (const std::string& name : PlayedNames()) heard.insert(name);
  EXPECT_THAT(heard, ElementsAre("Clack_1", "Clack_2", "Clack_3"));
}

TEST_F(MediaServicesTest, AGroupOfOneAlwaysPlaysItsClipAndAnEmptyGroupNothing) {
  LoadAndWait();
  auto one = std::make_shared<AudioClipGroup>();
  one->Clips.push_back(std::make_shared<platform::AudioClip>("Only", 0.0f, nullptr));
  // An entry pairs a type with a pointer to the object, and the type decides how the object is
  // read. The tests can therefore add entries by hand once the load has ended. "Odd" carries int,
  // which is neither a clip nor a group.
  Sound().AudioClipList["One"] = {typeid(AudioClipGroup), one};
  Sound().AudioClipList["None"] = {typeid(AudioClipGroup), std::make_shared<AudioClipGroup>()};
  Sound().AudioClipList["Odd"] = {typeid(int), std::make_shared<int>(3)};
  for (int i = 0; i < 3; ++i) Sound().PlayOneShot("One");
  EXPECT_THAT(PlayedNames(), ElementsAre("Only", "Only", "Only"));
  Sound().PlayOneShot("None");
  // An empty group yields no clip and is reported like a missing sound.
  EXPECT_TRUE(log.Contains("Sound [None] not found"));
  Sound().Play("Odd");
  EXPECT_TRUE(log.Contains("AudioSystem: Unknown audioObj"));
  EXPECT_EQ(audio->played().size(), 3u);
}

TEST_F(MediaServicesTest, ADelayedOneShotWaitsOnTheServicesObject) {
  LoadAndWait();
  // A number as the second argument is a delay in seconds, where a string would name a channel.
  // After 2.9 s nothing has played; after 3.1 s the sound has started.
  Sound().PlayOneShot("CoinsCollect", 3.0f);
  runtime.Step(2.9f);
  EXPECT_TRUE(audio->played().empty());
  runtime.Step(0.2f);
  EXPECT_THAT(PlayedNames(), ElementsAre("CoinsCollect"));
}

TEST_F(MediaServicesTest, BoundButtonsClickWithInterfaceAndAButtonAudioReplacesIt) {
  LoadAndWait();
  auto* panel = runtime.Find("Panel")->GetComponent<ChildDict>();
  int clicks = 0;
  panel->BindButton("Btn Plain", [&] { ++clicks; });
  panel->BindButton("Btn Own", [&] { ++clicks; });
  runtime.Find("Panel/Btn Plain")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_THAT(PlayedNames(), ElementsAre("Interface"));
  EXPECT_TRUE(Channel("Audio/SFX")->isPlaying());  // Play on the default channel
  // Forgets the "Interface" click, so the checks below see only what "Btn Own" causes.
  audio->Clear();
  runtime.Find("Panel/Btn Own")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(audio->played().empty());  // no "Interface", and the own sound waits its delay
  // The button's ButtonAudio has a delay of 0.5 s: silent at 0.4 s, played by 0.6 s.
  runtime.Step(0.4f);
  EXPECT_TRUE(audio->played().empty());
  runtime.Step(0.2f);
  EXPECT_THAT(PlayedNames(), ElementsAre("CatReady"));
}

TEST_F(MediaServicesTest, ANewerServiceTakesOverAndClicksSoundThroughIt) {
  LoadAndWait();
  // A Ref, unlike a plain pointer, can still be asked after its component is destroyed, and then
  // reads as null.
  platform::Ref<AudioSystem> older(AudioSystem::Instance());
  runtime.Find("Audio")->GetComponent<AudioSystem>();
  LoadAndWait("Newer");
  EXPECT_EQ(older.get(), nullptr);  // destroyed
  ASSERT_NE(AudioSystem::Instance(), nullptr);
  EXPECT_EQ(runtime.Find("Audio"), nullptr);
  ASSERT_NE(runtime.Find("NewerAudio"), nullptr);
  auto* panel = runtime.Find("Panel")->GetComponent<ChildDict>();
  // The panel comes from the new scene, so its button must be bound again. The click reaches the
  // newer service although SetButtonAudio ran once in the fixture, before either service existed.
  panel->BindButton("Btn Plain", [] {});
  runtime.Find("Panel/Btn Plain")->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_TRUE(Channel("NewerAudio/SFX")->isPlaying());
  EXPECT_THAT(PlayedNames(), ElementsAre("Interface"));
}

TEST_F(MediaServicesTest, WithoutAServiceButtonsAndAnimationsStaySilent) {
  // This scene has no services, so LoadAndWait cannot be used: it waits for both instances and
  // would fail after ten seconds.
  runtime.AddSceneSource("Bare", R"({"objects": [
    {"name": "Btn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
       {"type": "ButtonAudio", "SoundName": "CatReady"}, {"type": "Animation_PlaySoundDuringClip"}]},
    {"name": "NoButton", "components": [{"type": "ButtonAudio"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Bare").ok());
  runtime.Step(0.0f);
  runtime.Find("Btn")->GetComponent<platform::Button>()->onClick.Invoke();
  runtime.Find("Btn")->SendMessage("PlaySound", std::string("CatFight"));
  // Two seconds is longer than the one second that an animation sound waits, so the silence is not
  // just a sound still to come.
  runtime.Step(2.0f);
  EXPECT_TRUE(audio->played().empty());
  EXPECT_TRUE(log.Contains("ButtonAudio could not find button component in NoButton"));
}

TEST_F(MediaServicesTest, AnAnimationEventPlaysItsSoundASecondLaterOnTheDefaultChannel) {
  LoadAndWait();
  auto& animated = runtime.Find("Panel")->AddComponent<Animation_PlaySoundDuringClip>();
  // Sends the message directly, with no clip involved. The sound waits one second: nothing at 0.9
  // s, played by 1.1 s as a one-shot on SFX.
  animated.gameObject().SendMessage("PlaySound", std::string("CatFight"));
  runtime.Step(0.9f);
  EXPECT_TRUE(audio->played().empty());
  runtime.Step(0.2f);
  EXPECT_THAT(PlayedNames(), ElementsAre("CatFight"));
  EXPECT_EQ(Channel("Audio/SFX")->oneShotCount(), 1u);
}

TEST_F(MediaServicesTest, AClipsEventCallsPlaySoundWithItsSoundName) {
  LoadAndWait();
  platform::GameObject& panel = *runtime.Find("Panel");
  panel.AddComponent<Animation_PlaySoundDuringClip>();
  platform::AnimationClip clip;
  clip.name = "Cheer";
  clip.length = 0.5f;
  // The event names the method to call and carries the sound's name as its argument, the same call
  // that SendMessage makes in the test above.
  clip.events.push_back({0.25f, "PlaySound", std::string("CatReady")});
  auto& animation = panel.AddComponent<platform::Animation>();
  animation.clips = {clip};
  animation.Play();
  // The step to 0.3 s passes the event at 0.25 s. One second later is 1.25 s or 1.3 s, depending
  // on whether the wait counts from the event or the step. Either way the sound is silent at 1.2 s
  // and has played by 1.4 s.
  runtime.Step(0.3f);  // the event; its sound a second later
  runtime.Step(0.9f);
  EXPECT_TRUE(audio->played().empty());
  runtime.Step(0.2f);
  EXPECT_THAT(PlayedNames(), ElementsAre("CatReady"));
}

TEST_F(MediaServicesTest, VideosPlayByNameLoopingOrOnce) {
  LoadAndWait();
  VideoSystem& videos = *VideoSystem::Instance();
  EXPECT_EQ(videos.DefaultPlayer.get(), videos.GetPlayer("Screen"));
  videos.Play("Pawn");
  auto* screen = videos.GetPlayer("Screen");
  ASSERT_NE(screen->clip, nullptr);
  EXPECT_EQ(screen->clip->name(), "Pawn");
  EXPECT_TRUE(screen->isLooping);
  // Play set the player to loop, and PlayOneShot turns looping off. Each call acts on its own
  // player, so both clips are opened.
  videos.PlayOneShot("Knight", "Corner");
  EXPECT_FALSE(videos.GetPlayer("Corner")->isLooping);
  EXPECT_THAT(video->opened(), ElementsAre("Pawn", "Knight"));
  // An unknown clip gives two messages, one from the lookup and one from the call that needed it.
  videos.PlayOneShot("Nope");
  EXPECT_TRUE(log.Contains("VideoSystem: Cannot find VideoClip Nope"));
  EXPECT_TRUE(log.Contains("video [Nope] not found"));
  // "Pawn" is a known clip, so the message can only be about the player.
  videos.Play("Pawn", "Wall");
  EXPECT_TRUE(log.Contains("VideoSystem: cannot find player (Name = Wall)"));
  videos.Stop("");
  EXPECT_FALSE(screen->isPlaying());
}

}  // namespace
}  // namespace toolkit
