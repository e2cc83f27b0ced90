#include "picture/picture_file.h"

#include "files/file_error.h"
#include "picture/jpeg_file.h"

namespace picture {

files::TReplacingFile OpenPictureFile(const std::string& path, TPictureTarget target,
                                      files::TDurability durability) {
  const bool user = target == TPictureTarget::kNamedByUser;
  try {
    // What an earlier save to this name left when it was killed (a batch run's folder is cleared
    // by the run).
    if (user) files::RemoveStaleTemporaryFiles(path);
    return files::TReplacingFile(
        path, user ? files::TLinkPolicy::kFollow : files::TLinkPolicy::kReplace,
        user ? files::TOtherFilePolicy::kWriteInPlace : files::TOtherFilePolicy::kRefuse,
        durability);
  } catch (const files::TFileError& error) {
    throw CannotCreateFile(path, error.what());
  }
}

void FinishPictureFile(files::TReplacingFile& file, const std::string& path) {
  try {
    file.Close();
  } catch (const files::TFileError& error) {
    throw CannotWriteFile(path, error.what());
  }
  try {
    file.Publish();
  } catch (const files::TFileError& error) {
    throw CannotCreateFile(path, error.what());
  }
}

}  // namespace picture
