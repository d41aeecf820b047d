#include "features/workout/domain/workout_media_plan.h"

namespace zolt {

const std::vector<std::string>& workoutCueSounds() {
  static const std::vector<std::string> sounds{
      "asset:///audio/audio-welcome.mp3",
      "asset:///audio/audio-half-way.mp3",
      "asset:///audio/audio-countdown.mp3",
      "asset:///audio/audio-complete.mp3",
  };
  return sounds;
}

std::vector<std::string> exerciseMediaFiles(const ExerciseData& exercise) {
  return {exercise.exerciseVideoUrl, exercise.exerciseAudioNameUrl, exercise.exerciseAudioCueUrl,
          exercise.exerciseImageUrl};
}

MediaPlan workoutMediaPlan(const Workout& workout) {
  MediaPlan plan;
  for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks) {
    for (const WorkoutExercise& exercise : block.workoutExercises) {
      for (auto& url : exerciseMediaFiles(exercise.exerciseData)) plan.files.push_back(std::move(url));
    }
  }
  plan.sounds = workoutCueSounds();
  return plan;
}

}  // namespace zolt
