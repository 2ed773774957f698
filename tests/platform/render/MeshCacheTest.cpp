/*
 * Checks that the cache loads a model once for each runtime, shares it between callers, serves
 * built-in shapes without a file, and reports a bad key or file once. The fixture writes one good
 * and one broken model into a temporary content folder and points the runtime's cache at it before
 * the test body runs.
 */
#include "platform/render/MeshCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GlbFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform::testing {
namespace {

class MeshCacheTest : public ::testing::Test {
 protected:
  MeshCacheTest() {
    // The test's name is part of the path, so tests do not share a folder, and the destructor can
    // delete the whole of it.
    folder_ = std::filesystem::temp_directory_path() /
              ("scene3d_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "models");
    GlbFixture fixture;
    fixture.AddMesh(TriangleMesh());
    fixture.Write(folder_ / "models" / "Tri.glb");
    // Begins with the same four letters as a real GLB, so a check of those alone would let it
    // through.
    std::ofstream(folder_ / "models" / "Broken.glb") << "glTF but not really";
    cache().SetContentFolder(folder_);
  }
  ~MeshCacheTest() override { std::filesystem::remove_all(folder_); }
  MeshCache& cache() { return MeshCache::Of(runtime); }

  Runtime runtime;
  LogCapture log;
  std::filesystem::path folder_;
};

TEST_F(MeshCacheTest, AModelIsLoadedOnceAndShared) {
  const auto first = cache().Get("models/Tri.glb");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parts.size(), 1u);
  // With the file gone, a second read could only fail, so getting the same pointer proves the
  // model came from memory.
  std::filesystem::remove(folder_ / "models" / "Tri.glb");
  EXPECT_EQ(cache().Get("models/Tri.glb"), first);  // not read again
  EXPECT_EQ(&MeshCache::Of(runtime), &cache());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(MeshCacheTest, BuiltInShapesNeedNoFile) {
  const auto cube = cache().Get("Cube");
  ASSERT_NE(cube, nullptr);
  // Six faces of two triangles each.
  EXPECT_EQ(cube->parts[0].mesh->triangleCount(), 12u);
  EXPECT_EQ(cube->bounds.size(), Vector3::One());
  const auto quad = cache().Get("Quad");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->parts[0].mesh->triangleCount(), 2u);
}

TEST_F(MeshCacheTest, AModelThatCannotBeHadIsLoggedOnceByName) {
  struct Case {
    const char* key;
    const char* status;
  };
  // A key is refused for its form when it climbs with "..", even from inside a subfolder, when it
  // is absolute, or when it does not end in .glb. The first two keys are well formed and fail only
  // at the file.
  const Case cases[] = {
      {"models/Missing.glb", "MODEL_MISSING"},
      {"models/Broken.glb", "MODEL_BROKEN"},
      {"../outside/Tri.glb", "MODEL_BAD_KEY"},
      {"models/../../Tri.glb", "MODEL_BAD_KEY"},
      {"/etc/passwd.glb", "MODEL_BAD_KEY"},
      {"models/Tri.obj", "MODEL_BAD_KEY"},
      {"", "MODEL_BAD_KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.Clear();
    EXPECT_EQ(cache().Get(c.key), nullptr);
    // The repeat must return null again without a second log line, so the cache has to remember
    // failures too.
    EXPECT_EQ(cache().Get(c.key), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    std::shared_ptr<const ModelAsset> model;
    // Load gives the status that Get hides behind null. It comes after the errors were collected,
    // so anything it logs does not affect the count.
    EXPECT_EQ(cache().Load(c.key, model).name(), c.status);
  }
}

TEST_F(MeshCacheTest, EachRuntimeHasItsOwnCache) {
  Runtime other;
  EXPECT_NE(&MeshCache::Of(other), &cache());
  // The fixture changed only its own runtime's folder, so this one still has the default.
  EXPECT_EQ(MeshCache::Of(other).contentFolder(), "content");
}

}  // namespace
}  // namespace platform::testing
