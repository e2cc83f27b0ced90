/*
 * Checks that the path is plain joining: a trailing slash is doubled, an extension in the name is
 * repeated and spaces stay.
 */
#include "batch/batch_file_path.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchFilePathTest, JoinsFolderSeparatorNameAndExtensionAsTheyAre) {
  EXPECT_EQ(batch::BatchFilePath("/home/ana/saida", u"cliente1"), "/home/ana/saida/cliente1.jpg");
  EXPECT_EQ(batch::BatchFilePath("/home/ana/saida/", u"cliente1"), "/home/ana/saida//cliente1.jpg");
  EXPECT_EQ(batch::BatchFilePath("/tmp", u"a.jpg"), "/tmp/a.jpg.jpg");
  EXPECT_EQ(batch::BatchFilePath("/tmp", u" São João "), "/tmp/ São João .jpg");
}

}  // namespace
