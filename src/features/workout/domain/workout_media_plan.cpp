/*
 * Walks the workout's blocks and exercises in order to list the media files a session needs, then
 * adds the addresses of the workout cue sounds.
 */
#include "features/workout/domain/workout_media_plan.h"

#include "common_widgets/playback/audio_player_controller.h"

namespace zolt {

namespace {

std::vector<std::string> exerciseMediaFiles(const ExerciseData& exercise) {
  return {exercise.exerciseVideoUrl, exercise.exerciseAudioNameUrl, exercise.exerciseAudioCueUrl,
          exercise.exerciseImageUrl};
}

}  // namespace

MediaPlan workoutMediaPlan(const Workout& workout) {
  MediaPlan plan;
  for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks) {
    for (const WorkoutExercise& exercise : block.workoutExercises) {
      // Moves the strings out of the helper's temporary vector, so the workout stays intact. An
      // exercise that occurs twice is listed twice.
      for (auto& url : exerciseMediaFiles(exercise.exerciseData)) plan.files.push_back(std::move(url));
    }
  }
  plan.sounds = cueSoundAddresses(EngineKind::workout);
  return plan;
}

}  // namespace zolt
