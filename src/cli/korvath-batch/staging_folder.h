#pragma once
// A hidden folder of the run inside its output folder. The drawings are
// written there and moved into place only once whole, so a drawing that
// fails, a worker that stops or a run that is interrupted leaves nothing
// under a final name, and a drawing that fails to be made again leaves the
// one made before where it was. The folder and whatever is left in it go
// when the object does or when the run is interrupted; the folder of a run
// that was killed outright (and so could not remove its own) goes with the
// next run into the same folder.
#include <filesystem>
#include <optional>
#include <string>

namespace korvath::batch {

class StagingFolder {
 public:
  // Makes .korvath-batch-<process>-XXXXXX in `folder`, which must exist.
  explicit StagingFolder(const std::filesystem::path& folder);
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  // Empty when it could not be made; problem() says why.
  const std::filesystem::path& path() const noexcept { return path_; }
  const std::string& problem() const noexcept { return problem_; }

  // Moves a drawing's two files of these names from here into the output
  // folder, each replacing a file of its name there as a written file does
  // (it keeps its permissions; one marked read-only is left alone). Both
  // are put in place or, when one cannot take its place, neither, even when
  // the run is interrupted meanwhile: the problem then.
  std::optional<std::string> moveIntoPlace(const std::string& dxf, const std::string& pdf) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string problem_;
};

}  // namespace korvath::batch
