// The program as main starts it, with the statements and ledgers installed: every entry point
// of the menus is filled, so no item says that it is not available yet.
#include "main_window_fixture.h"

#include "accounting/workbench/report_actions.h"

using namespace mainwindowtest;

class TestInstalledActions : public QObject {
    Q_OBJECT
private slots:
    void everyEntryPointInstalled()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        const ReportActions& a = form->Actions();
        const std::pair<const char*, const ReportActions::Action*> points[] = {
            {"PrintPingZheng", &a.PrintPingZheng},
            {"PrintKeMuMingXi", &a.PrintKeMuMingXi},
            {"ClearForm4", &a.ClearForm4},
            {"PrintHuiZong", &a.PrintHuiZong},
            {"MakeKuaiJiBaoBiao", &a.MakeKuaiJiBaoBiao},
            {"ShowBeQiYuE", &a.ShowBeQiYuE},
            {"MakeYingShouMingXiZhang", &a.MakeYingShouMingXiZhang},
            {"MakeYingFuMingXiZhang", &a.MakeYingFuMingXiZhang},
            {"MakeMingXiZhang", &a.MakeMingXiZhang},
            {"KuCunZhunBei", &a.KuCunZhunBei},
            {"MakeBenNianLeiJi", &a.MakeBenNianLeiJi},
            {"ShowYingShouKuan", &a.ShowYingShouKuan},
            {"ShowYingShouKuanYFK", &a.ShowYingShouKuanYFK},
            {"ShowYingShouKuanMXZ", &a.ShowYingShouKuanMXZ},
            {"ShowForm5", &a.ShowForm5},
            {"ShowForm6", &a.ShowForm6},
        };
        for (const auto& [name, action] : points)
            QVERIFY2(*action, name);
    }
};

QTEST_MAIN(TestInstalledActions)
#include "test_installed_actions.moc"
