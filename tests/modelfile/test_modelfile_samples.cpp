// The sample buildings, filled as a host fills a model, survive the file.
#include <gtest/gtest.h>

#include "model/ModelInvariants.h"
#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"
#include "samples/SampleBuildings.h"

TEST(KvglSamples, EverySampleRoundTripsEveryStoredField) {
    const std::vector<CSampleBuilding> samples = SampleBuildings();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(samples.empty());
    for (const CSampleBuilding& s : samples) {
        // Adds the sample's name to each failure reported in this pass of the loop.
        SCOPED_TRACE(s.name);
        std::vector<std::uint8_t> bytes;
        CKvglReport wrep;
        // A result of 1 is success. A failed ASSERT leaves the whole test, so the samples after
        // this one are not tried.
        ASSERT_EQ(CFileIOService::WriteBuffer(s.model, bytes, &wrep), 1);
        EXPECT_TRUE(wrep.IsClean());
        CGLDrawDataEx back;
        CKvglReport rep;
        ASSERT_EQ(CFileIOService::ReadBuffer(bytes.data(), bytes.size(), back, &rep), 1);
        EXPECT_TRUE(rep.IsClean()) << (rep.Problems().empty() ? "" : rep.Problems()[0].text);
        EXPECT_EQ(KvglToJson(back), KvglToJson(s.model));
        EXPECT_TRUE(CheckModelInvariants(back));
        // Writing the model that was read back must give the same bytes. This can catch a stored
        // difference that the JSON text does not show, and it needs a writer whose output depends
        // on the model alone.
        std::vector<std::uint8_t> again;
        ASSERT_EQ(CFileIOService::WriteBuffer(back, again), 1);
        EXPECT_EQ(again, bytes);
        // Every element kind is there, so every section was exercised.
        EXPECT_FALSE(back.PierData().empty());
        EXPECT_FALSE(back.ColumnData().empty());
        EXPECT_FALSE(back.BeamData().empty());
        EXPECT_FALSE(back.PlateData().empty());
        EXPECT_FALSE(back.VecParapetData().empty());
        EXPECT_FALSE(back.VecHorLoadData().empty());
        EXPECT_FALSE(back.VecWindStripe().empty());
        EXPECT_EQ(back.FloorLower(), s.model.FloorLower());
    }
}
