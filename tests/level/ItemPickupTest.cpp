#include "RoomGame.h"

#include "data/DataSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "level/BagSystem.h"
#include "level/LevelObjectControl.h"
#include "platform/content/Resources.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIInteractionPickupPlotControl.h"

#include <gmock/gmock.h>

#include <filesystem>

using Kestrel::BagSystem;
using Kestrel::UIInteractionItemPickup;
using Kestrel::UIInteractionPickupPlotControl;
using ::testing::ElementsAre;

namespace {

// Takes a file of the test's resource folder away while it lives.
class WithoutFile {
public:
    explicit WithoutFile(std::filesystem::path file) : file_(std::move(file)) {
        std::filesystem::rename(file_, Aside());
    }
    ~WithoutFile() { std::filesystem::rename(Aside(), file_); }
    WithoutFile(const WithoutFile&) = delete;
    WithoutFile& operator=(const WithoutFile&) = delete;

private:
    std::filesystem::path Aside() const { return std::filesystem::path(file_).concat(".aside"); }
    std::filesystem::path file_;
};

constexpr const char* KeyTip = "钥匙\n一把生锈的铜钥匙，齿纹已经磨得发亮。";

class ItemPickupTest : public RoomGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        key = FindComponent<UIInteractionItemPickup>("钥匙");
        ASSERT_NE(key, nullptr);
        key->onPicked.AddListener([this] { ++picks; });
    }

    bool TipShows() {
        host->Step();
        return Shows(KeyTip);
    }

    // The plot the plot screen plays; empty when it shows none.
    std::string PlotShown() {
        host->Step();
        for (const auto* screen :
             host->GetRuntime().FindObjectsOfType<Kestrel::UI::UIFormPlot>(Platform::IncludeInactive::No))
            if (screen->data)
                return screen->data->AssetName();
        return {};
    }

    UIInteractionItemPickup* key = nullptr;
    int picks = 0;
};

TEST_F(ItemPickupTest, ATapTakesTheKeyShowsItPlaysTheSoundAndHidesItForTheLevel) {
    EXPECT_TRUE(key->IsListening()) << "woken before the level system, it listens once there is one";
    Tap("钥匙");
    // The journal listens after the pickup: the Click reaches it once the key was taken and hidden.
    EXPECT_THAT(events, ElementsAre("Select:钥匙", "Added:钥匙", "Deselect:钥匙", "Click:钥匙"));
    EXPECT_EQ(BagSystem::Items(), (std::vector<std::string>{"钥匙"}));
    EXPECT_EQ(BagSystem::SelectedItemId(), "钥匙");
    EXPECT_TRUE(Kestrel::GlobalBoolSystem::Get("拿到钥匙")) << "the record sets its flag when picked";
    EXPECT_TRUE(TipShows());
    ASSERT_NE(key->LastPickupTip(), nullptr);
    EXPECT_EQ(key->LastPickupTip()->Image->sprite,
              Platform::Resources::Load<Platform::Sprite>("UI/Sprite/钥匙"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/拾取"}));
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(key->gameObject()->ActiveSelf());
    EXPECT_FALSE(key->IsListening());
    Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance();
    EXPECT_FALSE(level->IsObjectActive("钥匙"));
    EXPECT_TRUE(level->IsItemPicked("钥匙"));
}

TEST_F(ItemPickupTest, ThePlotStartsOnlyWhenTheItemTipIsClosedAndOnlyOnce) {
    Tap("钥匙");
    EXPECT_EQ(PlotShown(), "") << "the item tip comes first";
    Tap("UITipImage/Main/Panel/ButtonClose");
    EXPECT_EQ(PlotShown(), "钥匙的来历");
    EXPECT_TRUE(RunUntil([] { return Shows("这把钥匙……我好像在哪里见过。"); }))
        << "its first line is typed out";
    auto* plot = FindComponent<UIInteractionPickupPlotControl>("钥匙");
    EXPECT_TRUE(plot->HasPlayed());
    plot->PlayPlot();
    EXPECT_TRUE(Shows("这把钥匙……我好像在哪里见过。")) << "played once: not started again";
}

TEST_F(ItemPickupTest, WithoutATipThePlotPlaysAtOnceOrNotAtAll) {
    auto* plot = FindComponent<UIInteractionPickupPlotControl>("钥匙");
    key->showPickupTip = false;
    key->hideObjectWhenPicked = false;
    plot->playWhenNoTip = false;
    EXPECT_TRUE(key->Pick());
    EXPECT_EQ(key->LastPickupTip(), nullptr);
    EXPECT_FALSE(TipShows());
    EXPECT_EQ(PlotShown(), "");
    EXPECT_FALSE(plot->HasPlayed());

    plot->playWhenNoTip = true;
    EXPECT_TRUE(key->Pick());
    EXPECT_EQ(PlotShown(), "钥匙的来历");
}

TEST_F(ItemPickupTest, APlotThatCannotPlayIsLoggedAndStaysUnplayed) {
    auto* plot = FindComponent<UIInteractionPickupPlotControl>("钥匙");
    plot->waitPickupTipClose = false;
    plot->plotData = nullptr;
    EXPECT_TRUE(key->Pick());
    EXPECT_TRUE(
        log.Contains("UIInteractionPickupPlotControl 缺少可播放的 DataPlot。", Platform::LogLevel::Warning));
    EXPECT_FALSE(plot->HasPlayed());
    EXPECT_EQ(PlotShown(), "");

    plot->plotId = " 钥匙的来历 ";
    {
        const WithoutFile noPlotScreen(Platform::Resources::Root() / "UI/Form/UIFormPlot.json");
        plot->PlayPlot();
    }
    EXPECT_TRUE(
        log.Contains("UIInteractionPickupPlotControl 无法创建 UIFormPlot。", Platform::LogLevel::Warning));
    EXPECT_FALSE(plot->HasPlayed());
    plot->PlayPlot();
    EXPECT_EQ(PlotShown(), "钥匙的来历") << "found by its id, once the screen is there";
}

TEST_F(ItemPickupTest, AFullBagRefusesTheKeyAndTheKeyStaysToBeTakenLater) {
    for (const char* item : {"日记", "照片", "纸条", "抽屉钥匙"})
        ASSERT_TRUE(BagSystem::AddItem(item));
    Tap("钥匙");
    EXPECT_TRUE(log.Contains("背包已满，无法添加道具：钥匙", Platform::LogLevel::Warning));
    EXPECT_FALSE(TipShows());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(key->gameObject()->ActiveSelf());
    EXPECT_FALSE(Kestrel::LevelSystem::Instance()->IsItemPicked("钥匙"));

    ASSERT_TRUE(BagSystem::RemoveItem("纸条"));
    Tap("钥匙");
    EXPECT_TRUE(BagSystem::Contains("钥匙"));
    EXPECT_FALSE(key->gameObject()->ActiveSelf());
}

TEST_F(ItemPickupTest, AKeyAlreadyInTheBagHidesItsObjectWhenItWakesAndIsRecordedAsPicked) {
    key->gameObject()->SetActive(false);
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    key->gameObject()->SetActive(true);
    EXPECT_FALSE(key->gameObject()->ActiveSelf());
    EXPECT_TRUE(Kestrel::LevelSystem::Instance()->IsItemPicked("钥匙"));
}

TEST_F(ItemPickupTest, AnotherObjectUnderTheSameIdCannotLeaveTheKeyToBeTakenTwice) {
    Platform::GameObject* twin = Platform::GameObject::Create("钥匙的影子", Find("房间"));
    twin->SetActive(false);
    twin->AddComponent<Kestrel::LevelObjectControl>()->SetObjectId("钥匙");
    twin->SetActive(true);
    EXPECT_TRUE(log.Contains("关卡对象ID重复：钥匙", Platform::LogLevel::Warning));

    Tap("钥匙");
    EXPECT_FALSE(twin->ActiveSelf()) << "the level hides what it holds under the id";
    EXPECT_FALSE(key->gameObject()->ActiveSelf()) << "and the pickup its own object";
    std::string error;
    EXPECT_FALSE(host->Tap("钥匙", &error));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/拾取"}));
}

TEST_F(ItemPickupTest, APickupWithoutAnItemWarnsAndTakesNothing) {
    key->itemPrefab = nullptr;
    EXPECT_FALSE(key->Pick());
    EXPECT_TRUE(
        log.Contains("UIInteractionItemPickup missing itemPrefab.Name.", Platform::LogLevel::Warning));
    EXPECT_TRUE(BagSystem::Items().empty());
    EXPECT_TRUE(key->gameObject()->ActiveSelf());
}

TEST_F(ItemPickupTest, TheTipTextIsTheRecordsNameAndDescriptionElseTheItemName) {
    struct Case {
        std::string name;
        std::string info;
        std::string tip;
    };
    for (const Case& c :
         std::vector<Case>{{"铜钥匙", "生锈了。", "铜钥匙\n生锈了。"}, {"铜钥匙", " ", "铜钥匙"}}) {
        BagSystem::Clear();
        auto record = std::make_shared<Kestrel::Data::DataItem>();
        record->Name = c.name;
        record->Info = c.info;
        key->itemPrefab = record;
        EXPECT_TRUE(key->Pick());
        host->Step();
        EXPECT_TRUE(Shows(c.tip)) << c.tip;
        key->LastPickupTip()->OnClose();
    }
}

} // namespace
