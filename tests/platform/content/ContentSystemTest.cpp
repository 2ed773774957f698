/*
 * Loads small files from a temporary folder through a ContentSystem and checks what the handles
 * report. A load only starts a request; the tests then step the shared Runtime until the handle is
 * done, and read its status and results after that. Handles to one asset share a cached copy,
 * which stays until the last of them is released, so many tests follow cachedCount and
 * readsStarted. Further cases cover failed loads, lists, releases during a load and resource
 * texts.
 */
#include "platform/content/ContentSystem.h"

#include <gtest/gtest.h>

#include "platform/content/TextAsset.h"
#include "platform/content/Texture.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/device/TempFolder.h"

namespace platform {
namespace {

using testing::StepUntil;
using testing::TempFolder;
using testing::WriteText;

class ContentSystemTest : public ::testing::Test {
 protected:
  // This body runs after the members are built, so content_ already exists when its catalogue and
  // assets are written. That works as long as nothing is read before the first request.
  ContentSystemTest() {
    WriteText(folder_ / "pics/red.png", testing::PngBytes(4, 2, 255, 0, 0));
    WriteText(folder_ / "texts/hello.txt", "hello");
    WriteText(folder_ / "resources/notes.txt", "resource text");
    WriteText(folder_ / "catalog.json", R"({"entries": [
        {"key": "Red", "type": "Texture", "location": "pics/red.png", "labels": ["Pictures"]},
        {"key": "Hello", "type": "TextAsset", "location": "texts/hello.txt"}]})");
  }

  ContentSystem::Options Options() const {
    ContentSystem::Options options;
    options.builtinFolder = folder_.path();
    options.builtinCatalog = "catalog.json";
    return options;
  }

  // Builds a location by hand with the file's full path, so a test can load an asset without
  // initializing the catalogue first.
  ContentLocation At(const std::string& file, const std::string& type) const {
    return ContentLocation{file, type, (folder_ / file).string(), {}, "Default"};
  }

  // Steps the runtime until the handle is done, whether it succeeded or failed; callers check the
  // status themselves. False means that StepUntil gave up first.
  bool Finish(const ContentHandle& handle) {
    return StepUntil(runtime_, [&] { return handle.isDone(); });
  }

  // The order of these members matters: Options() reads folder_ and content_ takes runtime_, so
  // both must be built before content_. They are destroyed in reverse, so the folder outlives the
  // system that reads from it.
  TempFolder folder_;
  Runtime runtime_;
  ContentSystem content_{runtime_, Options()};
};

TEST_F(ContentSystemTest, TheBuiltInCatalogueLoadsOnALaterFrame) {
  ContentHandle handle = content_.InitializeAsync();
  EXPECT_FALSE(handle.isDone());  // never inside the call
  ASSERT_TRUE(Finish(handle));
  ASSERT_TRUE(handle.succeeded()) << handle.status().message();
  auto catalog = handle.Result<ContentCatalog>();
  ASSERT_NE(catalog, nullptr);
  EXPECT_EQ(catalog->name(), "Default");
  // "Pictures" is a label and not a key; only the Red entry carries it, hence one location.
  EXPECT_EQ(catalog->Locate("Pictures").size(), 1u);
  EXPECT_EQ(catalog->Locate("Hello")[0].address, (folder_ / "texts/hello.txt").string());
}

TEST_F(ContentSystemTest, ATextureIsDecodedAndNamedAfterItsFile) {
  ContentHandle handle = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  ASSERT_TRUE(Finish(handle));
  auto texture = handle.Result<Texture>();
  ASSERT_NE(texture, nullptr) << handle.status().message();
  EXPECT_EQ(texture->name, "red");
  EXPECT_EQ(texture->width, 4);
  EXPECT_EQ(texture->height, 2);
  // 4 x 2 pixels with 4 bytes each make 32; the first two bytes are the red and green of the first
  // pixel.
  ASSERT_EQ(texture->pixels.size(), 32u);
  EXPECT_EQ(texture->pixels[0], 255);
  EXPECT_EQ(texture->pixels[1], 0);
  EXPECT_EQ(handle.Result<TextAsset>(), nullptr);  // asked as the wrong type
}

TEST_F(ContentSystemTest, OneAssetLoadsOnceWhileItIsHeldAndAgainAfterItsLastRelease) {
  // Reads are counted from this starting value, so the checks below concern only the loads of this
  // test.
  const auto before = content_.readsStarted();
  ContentHandle first = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  // Requested before the first load has finished, so it has to join the read already under way;
  // the third load below comes after it and is served from the cache.
  ContentHandle second = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  ASSERT_TRUE(Finish(first));
  ASSERT_TRUE(Finish(second));
  EXPECT_EQ(content_.readsStarted() - before, 1u);
  EXPECT_EQ(first.Result<Texture>(), second.Result<Texture>());
  ContentHandle third = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  ASSERT_TRUE(Finish(third));
  EXPECT_EQ(content_.readsStarted() - before, 1u);
  EXPECT_EQ(content_.cachedCount(), 1u);

  first.Release();
  second.Release();
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(first.Result<Texture>(), nullptr);
  // Two of three handles are released, and the third still keeps the asset.
  EXPECT_EQ(content_.cachedCount(), 1u);
  third.Release();
  EXPECT_EQ(content_.cachedCount(), 0u);

  ContentHandle again = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  ASSERT_TRUE(Finish(again));
  // The cache was empty, so this load had to read the file a second time.
  EXPECT_EQ(content_.readsStarted() - before, 2u);
}

TEST_F(ContentSystemTest, FailuresEndTheLoadWithAStatusAndAreNotKept) {
  struct Case {
    ContentLocation at;
    const char* status;
  } cases[] = {
      {At("pics/red.png", "NoSuchType"), "CONTENT_UNKNOWN_TYPE"},
      {At("pics/none.png", "Texture"), "CONTENT_MISSING"},
      {At("texts/hello.txt", "Texture"), "CONTENT_BAD_TEXTURE"},
  };
  for (const auto& c : cases) {
    ContentHandle handle = content_.LoadAssetAsync(c.at);
    ASSERT_TRUE(Finish(handle)) << c.status;
    EXPECT_FALSE(handle.succeeded()) << c.status;
    EXPECT_EQ(handle.status().name(), c.status);
    EXPECT_EQ(handle.Result<Texture>(), nullptr);
  }
  // The failed picture is tried again by the next load.
  WriteText(folder_ / "pics/none.png", testing::PngBytes(1, 1, 0, 0, 255));
  // The file exists by now; success shows that the earlier CONTENT_MISSING was not remembered for
  // this location.
  ContentHandle retry = content_.LoadAssetAsync(At("pics/none.png", "Texture"));
  ASSERT_TRUE(Finish(retry));
  EXPECT_TRUE(retry.succeeded()) << retry.status().message();
}

TEST_F(ContentSystemTest, APictureThatDoesNotDecodeIsLoggedOnceEach) {
  // 20 bytes hold the 8-byte PNG signature, the length and type of the header chunk and the width,
  // so the file starts like a PNG but breaks off before the height.
  WriteText(folder_ / "pics/cut.png", testing::PngBytes(4, 2, 255, 0, 0).substr(0, 20));
  LogCapture log;
  // Three rounds over two files make six failed loads. Each must report its status, yet only two
  // lines may be logged, one per picture.
  for (int load = 0; load < 3; ++load) {
    for (const char* file : {"pics/cut.png", "texts/hello.txt"}) {
      ContentHandle handle = content_.LoadAssetAsync(At(file, "Texture"));
      ASSERT_TRUE(Finish(handle)) << file;
      EXPECT_EQ(handle.status().name(), Texture::kBadTexture) << file;
    }
  }
  const std::vector<std::string> lines = log.Texts(LogLevel::Error);
  // Each load is finished before the next begins, which fixes the order of the lines: cut first,
  // then hello.
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("cut: not a picture"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("hello: not a picture"), std::string::npos) << lines[1];
  // A picture that loads logs nothing.
  ContentHandle good = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  ASSERT_TRUE(Finish(good));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(ContentSystemTest, SeveralAssetsCountProgressAndArriveOneByOne) {
  std::vector<std::string> arrived;
  ContentHandle handle = content_.LoadAssetsAsync(
      {At("pics/red.png", "Texture"), At("texts/hello.txt", "TextAsset")},
      [&](const ContentHandle::Item& item) {
        // The item's value carries no static type, so its type must be compared before the static
        // cast, which checks nothing itself.
        if (item.type == typeid(Texture)) arrived.push_back(std::static_pointer_cast<Texture>(item.value)->name);
        if (item.type == typeid(TextAsset)) arrived.push_back(std::static_pointer_cast<TextAsset>(item.value)->text);
      });
  EXPECT_EQ(handle.progress(), 0.0f);
  ASSERT_TRUE(Finish(handle));
  ASSERT_TRUE(handle.succeeded());
  EXPECT_EQ(handle.progress(), 1.0f);
  // Only the number is compared, so the two files may arrive in either order.
  EXPECT_EQ(arrived.size(), 2u);
  EXPECT_EQ(handle.Results<Texture>().size(), 1u);
  ASSERT_EQ(handle.Results<TextAsset>().size(), 1u);
  EXPECT_EQ(handle.Results<TextAsset>()[0]->text, "hello");
  EXPECT_EQ(content_.cachedCount(), 2u);
  handle.Release();
  EXPECT_EQ(content_.cachedCount(), 0u);
}

TEST_F(ContentSystemTest, OneFailingAssetFailsTheListAndReleaseGivesBackTheRest) {
  ContentHandle handle =
      content_.LoadAssetsAsync({At("pics/red.png", "Texture"), At("pics/gone.png", "Texture")});
  ASSERT_TRUE(Finish(handle));
  EXPECT_EQ(handle.status().name(), "CONTENT_MISSING");
  // One failure withholds all results of the list, even the picture that did load.
  EXPECT_TRUE(handle.Results<Texture>().empty());
  EXPECT_EQ(content_.cachedCount(), 1u);  // the picture that loaded, until the release
  handle.Release();
  EXPECT_EQ(content_.cachedCount(), 0u);
}

TEST_F(ContentSystemTest, ReleasingWhileLoadingEndsTheLoadAndDropsTheAssetWhenItArrives) {
  ContentHandle handle = content_.LoadAssetAsync(At("pics/red.png", "Texture"));
  bool told = false;
  handle.OnDone([&] { told = true; });
  handle.Release();
  // No frame has run since the release, so the callback must have been called from within Release.
  EXPECT_TRUE(told);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(handle.status().name(), "CONTENT_RELEASED");
  EXPECT_EQ(content_.cachedCount(), 0u);
  // The condition is never true, so this steps the runtime for the full 100 ms and gives the
  // abandoned read time to arrive. The checks after it show that a late asset reaches neither the
  // handle nor the cache.
  StepUntil(runtime_, [] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(handle.Result<Texture>(), nullptr);
  EXPECT_EQ(content_.cachedCount(), 0u);
}

TEST_F(ContentSystemTest, AFailedHandleIsDoneAtOnce) {
  ContentHandle handle = ContentHandle::Failed(Status::Error("CONTENT_NOT_FOUND", "no location"));
  EXPECT_TRUE(handle.isDone());
  EXPECT_FALSE(handle.succeeded());
  EXPECT_EQ(handle.status().name(), "CONTENT_NOT_FOUND");
  bool told = false;
  // The handle is already done, so the callback must run inside OnDone; no later frame would
  // deliver it here.
  handle.OnDone([&] { told = true; });
  EXPECT_TRUE(told);
}

TEST_F(ContentSystemTest, ResourceTextsComeFromTheResourcesFolder) {
  // The extension is optional: both names lead to resources/notes.txt.
  EXPECT_EQ(ContentSystem::ReadResourceText("notes"), "resource text");
  EXPECT_EQ(ContentSystem::ReadResourceText("notes.txt"), "resource text");
  LogCapture log;
  // catalog.json does exist one level above the resources folder, yet this name yields an empty
  // text and a log line that quotes it as given.
  EXPECT_EQ(ContentSystem::ReadResourceText("../catalog.json"), "");
  EXPECT_TRUE(log.Contains("Text resource not found: ../catalog.json"));
}

}  // namespace
}  // namespace platform
