// The properties' harness: a generated case that fails a GoogleTest check (an EXPECT or ASSERT
// in a fixture or a helper) fails on its own, and the cases after it, shrinks included, are
// judged on their own failures. Before, the failure stayed in the GoogleTest test, every later
// case saw HasFailure() true and failed, and the road reported shrank to nothing.
#include "Proprietes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Muet : public rc::detail::TestListener {
public:
    void onTestCaseFinished(const rc::detail::CaseDescription&) override {}
    void onShrinkTried(const rc::detail::CaseDescription&, bool) override {}
    void onTestFinished(const rc::detail::TestMetadata&, const rc::detail::TestResult&) override {}
};

// The property run as Verifier runs it, its result given back instead of reported.
rc::detail::TestResult Executer(const rc::detail::Property& propriete) {
    rc::detail::TestMetadata meta;
    meta.id = meta.description = "cas seul";
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.seed = 20261215;
    params.maxSuccess = 200;
    params.maxSize = 100;
    Muet muet;
    return rc::detail::checkProperty(propriete, meta, params, muet, {});
}

}  // namespace

// A number drawn from 0 to 999 fails an EXPECT from 10 on, in one case out of many: the
// counterexample is the smallest failing number, 10, with the check's own message; the
// GoogleTest test itself keeps no failure of the cases (the property's report is the one).
// A second property checks with EchecDuCas, as a road checks a helper's ASSERT, after a
// failure of its own: the case's failures, not the test's, are what it sees.
TEST(ProprietesCasSeul, EachCaseIsJudgedOnItsOwnGoogleTestFailures) {
    struct Cas {
        const char* quoi;
        void (*corps)(int);
    };
    const Cas cas[] = {
        {"EXPECT", [](int n) { EXPECT_LT(n, 10) << "trop grand: " << n; }},
        {"ASSERT puis EchecDuCas", [](int n) {
             [n] { ASSERT_LT(n, 10) << "trop grand: " << n; }();
             RC_ASSERT(!proprietes::EchecDuCas(true));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const auto corps = c.corps;
        const rc::detail::TestResult r = Executer(rc::detail::toProperty([corps] {
            const int n = *rc::gen::inRange(0, 1000);
            proprietes::JugerSeul([corps, n] { corps(n); });
        }));
        ASSERT_TRUE(r.template is<rc::detail::FailureResult>());
        const auto& echec = r.template get<rc::detail::FailureResult>();
        ASSERT_EQ(echec.counterExample.size(), 1u);
        EXPECT_EQ(echec.counterExample[0].second, "10");
        EXPECT_NE(echec.description.find("trop grand: 10"), std::string::npos) << echec.description;
        // Only the smallest case's failure is said, not those of the cases and shrinks before.
        EXPECT_EQ(echec.description.find("trop grand: 1"), echec.description.rfind("trop grand: 1")) << echec.description;
    }
}

// A case without failure passes, and its RC_ASSERT failing is reported as it is.
TEST(ProprietesCasSeul, ACaseWithoutGoogleTestFailureIsJudgedByItsOwnAsserts) {
    const rc::detail::TestResult r = Executer(rc::detail::toProperty([] {
        const int n = *rc::gen::inRange(0, 1000);
        proprietes::JugerSeul([n] { RC_ASSERT(n < 500); });
    }));
    ASSERT_TRUE(r.template is<rc::detail::FailureResult>());
    EXPECT_EQ(r.template get<rc::detail::FailureResult>().counterExample.at(0).second, "500");
    EXPECT_TRUE(Executer(rc::detail::toProperty([] {
                    const int n = *rc::gen::inRange(0, 1000);
                    proprietes::JugerSeul([n] { EXPECT_GE(n, 0); });
                })).template is<rc::detail::SuccessResult>());
}
