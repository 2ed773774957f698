// What a video image puts into the canvas's draw list, headless.
#include "platform/media/VideoImage.h"

#include <gtest/gtest.h>

#include "MediaFiles.h"
#include "platform/core/Runtime.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/MediaComponents.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

using testing_media::SharedMedia;

class VideoImageTest : public ::testing::Test {
 protected:
  // Both sets of components are needed by the scene test: Canvas and RectTransform come from the
  // user interface, VideoPlayer and VideoImage from media. They are registered here, before a test
  // loads a scene.
  VideoImageTest() {
    previous = VideoDecoder::Install(std::make_shared<FfmpegVideoDecoder>());
    UiComponents::Register(runtime.registry());
    MediaComponents::Register(runtime.registry());
  }
  ~VideoImageTest() override { VideoDecoder::Install(previous); }

  // The quads `image` adds for a 960 x 540 rectangle at the origin.
  DrawList Drawn(const VideoImage& image) {
    DrawList list;
    // Populate() adds its quads through the context to list, which is what the caller gets back.
    DrawContext context{list};
    CanvasNode node;
    node.object = &image.gameObject();
    // The rectangle is given by a corner and a size, so it runs from -480 to 480 across and from
    // -270 to 270 in height, centred on the origin.
    node.rect = {-480, -270, 960, 540};
    image.Populate(context, node);
    return list;
  }

  std::shared_ptr<VideoDecoder> previous;
  Runtime runtime;
};

TEST_F(VideoImageTest, ItDrawsThePlayersPictureOnceThereIsOne) {
  GameObject& screen = runtime.CreateGameObject("Screen");
  VideoPlayer& player = screen.AddComponent<VideoPlayer>();
  // No player is assigned to this image; it finds the VideoPlayer on its own object.
  VideoImage& image = screen.AddComponent<VideoImage>();
  EXPECT_EQ(Drawn(image).quadCount(), 0u);  // nothing before a picture

  player.clip = std::make_shared<VideoClip>("Rook", SharedMedia("video/Rook.mp4"));
  player.Play();
  // No Step() comes between Play() and this call: Play() itself already provides the first picture
  // and its texture.
  const DrawList list = Drawn(image);
  ASSERT_EQ(list.quadCount(), 1u);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, player.texture());
  // The whole picture over the whole rectangle.
  EXPECT_FLOAT_EQ(list.vertices()[0].x, -480);
  // Vertices 0 and 2 are taken from opposite sides of the quad, so their x values show its full
  // width.
  EXPECT_FLOAT_EQ(list.vertices()[2].x, 480);
  // The minimums start at 1 and the maximums at 0, so the results can reach 0 and 1 only if
  // vertices really carry those texture coordinates.
  float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
  for (const DrawVertex& v : list.vertices()) {
    uMin = std::min(uMin, v.u), uMax = std::max(uMax, v.u), vMin = std::min(vMin, v.v), vMax = std::max(vMax, v.v);
  }
  EXPECT_EQ(uMin, 0.0f);
  EXPECT_EQ(uMax, 1.0f);
  EXPECT_EQ(vMin, 0.0f);
  EXPECT_EQ(vMax, 1.0f);
}

TEST_F(VideoImageTest, ASceneNamesThePlayerAndTheTint) {
  runtime.AddSceneSource("Lesson", R"({"objects": [
    {"name": "Videos", "components": [{"type": "VideoPlayer", "isLooping": true}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Screen", "components": [
        {"type": "RectTransform", "sizeDelta": [960, 540]},
        {"type": "VideoImage", "player": "Videos", "color": [1, 1, 1, 0.5], "raycastTarget": false}]}]}
  ]})");
  ASSERT_TRUE(runtime.LoadScene("Lesson"));
  runtime.Step(0.016f);
  auto* image = runtime.Find("Canvas/Screen")->GetComponent<VideoImage>();
  auto* player = runtime.Find("Videos")->GetComponent<VideoPlayer>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Source(), player);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);

  // The scene gives its player no clip, so the test supplies one and starts it by hand.
  player->clip = std::make_shared<VideoClip>("Bishop", SharedMedia("video/Bishop.mp4"));
  player->Play();
  const DrawList list = Drawn(*image);
  ASSERT_EQ(list.quadCount(), 1u);
  EXPECT_EQ(list.batches()[0].texture, player->texture());
  // Vertex colours are bytes: the tint's alpha 0.5 becomes 0.5 * 255 = 127.5, rounded up to 128.
  EXPECT_EQ(list.vertices()[0].a, 128);
}

TEST_F(VideoImageTest, APlayerThatIsGoneLeavesNothingToDraw) {
  GameObject& videos = runtime.CreateGameObject("Videos");
  VideoPlayer& player = videos.AddComponent<VideoPlayer>();
  VideoImage& image = runtime.CreateGameObject("Screen").AddComponent<VideoImage>();
  // The player lives on another object here, so the image has to be told about it.
  image.player = &player;
  player.clip = std::make_shared<VideoClip>("Knight", SharedMedia("video/Knight.mp4"));
  player.Play();
  EXPECT_EQ(Drawn(image).quadCount(), 1u);
  runtime.Destroy(videos);
  runtime.Step(0.016f);
  // The test never clears image.player. Source() is what answers null once the player is
  // destroyed, so drawing code has to go through it rather than use the field directly.
  EXPECT_EQ(image.Source(), nullptr);
  EXPECT_EQ(Drawn(image).quadCount(), 0u);
}

}  // namespace
}  // namespace platform
