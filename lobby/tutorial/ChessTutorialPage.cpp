/*
 * Drives a lesson menu from its scene children alone: Init binds one press handler per child, and
 * each gain of focus works out the locks from the stored flags. The two halves meet only in
 * LessonFlags, so both must build a flag from the same key and child name. A lesson that is
 * renamed loses its stored progress.
 */
#include "lobby/tutorial/ChessTutorialPage.h"

#include "lobby/tutorial/LessonFlags.h"
#include "platform/ui/Button.h"
#include "toolkit/media/VideoSystem.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void ChessTutorialPage::Init() {
  UIScreen::Init();
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  BindAllButton(Key());
}

void ChessTutorialPage::OnGetFocus() {
  UIScreen::OnGetFocus();
  CheckUnlock(Key());
}

platform::Transform* ChessTutorialPage::Container() {
  platform::GameObject* container = Get("Container");
  if (container == nullptr) platform::Log::Error(gameObject().name() + ": no lesson Container");
  return container != nullptr ? &container->transform() : nullptr;
}

void ChessTutorialPage::BindAllButton(const std::string& key) {
  platform::Transform* container = Container();
  if (container == nullptr) return;
  for (std::size_t i = 0; i < container->childCount(); ++i) {
    // The name is copied into the handler, which runs long after this loop has ended. With the key
    // "Tutorial_Piece", the lesson "Pawn" stores the flag "Tutorial_PiecePawn".
    const std::string lesson = container->GetChild(i).gameObject().name();
    BindButton(&container->GetChild(i).gameObject(), [key, lesson] {
      // The flag is set on the press, before the video starts, so the next lesson opens even if
      // the video is closed early or cannot play.
      LessonFlags::MarkOpened(key + lesson);
      toolkit::UIScreenManager::PushScreen("VideoTutorialPage");
      if (toolkit::VideoSystem* video = toolkit::VideoSystem::Instance()) {
        video->Play(lesson, "");
      } else {
        platform::Log::Error("ChessTutorialPage: no video service for " + lesson);
      }
    });
  }
}

void ChessTutorialPage::CheckUnlock(const std::string& key) {
  platform::Transform* container = Container();
  if (container == nullptr) return;
  for (std::size_t i = 0; i < container->childCount(); ++i) {
    platform::GameObject& lesson = container->GetChild(i).gameObject();
    // The test for the first child comes first: it keeps that lesson open and stops i - 1 from
    // wrapping round at zero. Only the direct predecessor counts, not the whole chain before it.
    const bool enabled = i == 0 || LessonFlags::IsOpened(key + container->GetChild(i - 1).gameObject().name());
    if (auto* button = lesson.GetComponent<platform::Button>()) button->interactable = enabled;
    if (platform::GameObject* lock = FindChild(lesson, "LevelLocked")) lock->SetActive(!enabled);
  }
}

}  // namespace lobby
