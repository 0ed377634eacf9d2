/*
 * Turns requests by name into calls on the installed output, with the volume worked out from the
 * table entry and the player's levels. Place holds the music wanted and PlayingPlace the music
 * last handed to the output; StartMusic brings the second in line with the first. PlayMusic,
 * UseOutput and SetPaused call it when not paused, so a place chosen during a pause waits for the
 * resume.
 */
#include "engine/audio/audio.h"

#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"

namespace engine {

Audio& Audio::Current() {
  static Audio audio;
  return audio;
}

void Audio::UseOutput(AudioOutput* output) {
  Output = output ? output : &Silent;
  Output->Load(Table());
  Output->SetPaused(Paused);
  // The new output has been given no loop yet; without this, StartMusic would find Place equal to
  // PlayingPlace and return.
  PlayingPlace.clear();
  if (!Paused) StartMusic();
}

void Audio::UseTable(CueTable table) {
  Loaded = std::move(table);
  ReportedUnknown.clear();
}

const CueTable& Audio::Table() {
  if (!Loaded) {
    base::Result<CueTable> table = CueTable::Load(Resources::Root() / CueTable::Resource);
    if (!table) ErrorLog::Write("No sound: " + table.Error().Message);
    // A failed load leaves an empty table in Loaded, so the file is not tried again at the next
    // call.
    Loaded = table ? std::move(table.Value()) : CueTable();
  }
  return *Loaded;
}

AudioLevels Audio::Levels() const { return Followed ? AudioLevels::Read(*Followed) : AudioLevels(); }

void Audio::PlayCue(std::string_view name) {
  const SoundEntry* cue = Table().FindCue(name);
  if (!cue) {
    if (ReportedUnknown.emplace(name).second) ErrorLog::Write("No sound cue named '" + std::string(name) + "'");
    return;
  }
  const float volume = Levels().SoundFactor();
  if (Paused || volume <= 0) return;
  // An entry at 0.6 with the sound level at 70 plays at 0.6 * 0.7 = 0.42.
  Output->PlayCue(*cue, cue->Volume * volume);
  Asked.emplace_back(name);
  if (Asked.size() > MaxAsked) Asked.pop_front();
}

void Audio::PlayPress() {
  if (!Table().PressCue().empty()) PlayCue(Table().PressCue());
}

void Audio::PlayMusic(std::string_view place) {
  if (place == Place) return;
  if (!place.empty() && !Table().FindMusic(place)) {
    if (ReportedUnknown.emplace(place).second) ErrorLog::Write("No music named '" + std::string(place) + "'");
    return;
  }
  Place = place;
  if (!Paused) StartMusic();
}

void Audio::StartMusic() {
  if (Place == PlayingPlace) return;
  const SoundEntry* music = Place.empty() ? nullptr : Table().FindMusic(Place);
  // While muted the loop is still handed over, at volume 0, so ApplyLevels can raise it later.
  Output->PlayMusic(music, music ? music->Volume * Levels().MusicFactor() : 0, Table().CrossfadeSeconds());
  PlayingPlace = Place;
}

void Audio::ApplyLevels() {
  if (const SoundEntry* music = Table().FindMusic(PlayingPlace))
    Output->SetMusicVolume(music->Volume * Levels().MusicFactor());
}

void Audio::SetPaused(bool paused) {
  if (paused == Paused) return;
  Paused = paused;
  Output->SetPaused(paused);
  if (!paused) StartMusic();  // the place may have changed in the background
}

std::vector<std::string> Audio::TakeAsked() {
  std::vector<std::string> taken(Asked.begin(), Asked.end());
  Asked.clear();
  return taken;
}

void Audio::Reset() {
  Output = &Silent;
  Followed = nullptr;
  Loaded.reset();
  ReportedUnknown.clear();
  Asked.clear();
  Place.clear();
  PlayingPlace.clear();
  Paused = false;
}

}  // namespace engine
