// Where the loader's bytes come from, and whom it tells when it is done with
// a source: the one-shot run deletes its sources then, an author's compile
// never touches them, tests keep them in memory.
#ifndef SC_LOADER_SOURCE_FILES_H_
#define SC_LOADER_SOURCE_FILES_H_

#include <filesystem>
#include <optional>
#include <string>

namespace sc {

enum class SourceKind { kLine, kTrain };

class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  virtual bool exists(SourceKind kind) = 0;
  // The whole file, or nullopt when it is not there. A file on disk that is
  // there but cannot be read throws FileError.
  virtual std::optional<std::string> read(SourceKind kind) = 0;
  // The loader is done with the source: read to its end, or left after an
  // error. What becomes of it is the caller's (the one-shot run deletes it).
  virtual void consumed(SourceKind kind) = 0;
  // The name diagnostics show.
  virtual std::string display_name(SourceKind kind) const = 0;
};

class DiskSourceFiles : public SourceFiles {
 public:
  DiskSourceFiles(std::filesystem::path line, std::filesystem::path train);
  bool exists(SourceKind kind) override;
  std::optional<std::string> read(SourceKind kind) override;
  void consumed(SourceKind /*kind*/) override {}
  std::string display_name(SourceKind kind) const override;
  const std::filesystem::path& path(SourceKind kind) const;

 private:
  std::filesystem::path line_;
  std::filesystem::path train_;
};

class MemorySourceFiles : public SourceFiles {
 public:
  // The names are what diagnostics show for each text.
  MemorySourceFiles(std::optional<std::string> line, std::optional<std::string> train,
                    std::string line_name = "line.txt", std::string train_name = "train.txt")
      : line_(std::move(line)),
        train_(std::move(train)),
        line_name_(std::move(line_name)),
        train_name_(std::move(train_name)) {}
  bool exists(SourceKind kind) override { return slot(kind).has_value(); }
  std::optional<std::string> read(SourceKind kind) override { return slot(kind); }
  // A consumed text is gone, as the one-shot run's files are.
  void consumed(SourceKind kind) override { slot(kind).reset(); }
  std::string display_name(SourceKind kind) const override {
    return kind == SourceKind::kLine ? line_name_ : train_name_;
  }

 private:
  std::optional<std::string>& slot(SourceKind kind) {
    return kind == SourceKind::kLine ? line_ : train_;
  }
  std::optional<std::string> line_;
  std::optional<std::string> train_;
  std::string line_name_;
  std::string train_name_;
};

}  // namespace sc

#endif  // SC_LOADER_SOURCE_FILES_H_
