// The core as the page's JavaScript sees it: the catalog, one job, the
// reverse question and the planner.

#include "plan/JobSettings.h"
#include "web/core/WebCatalog.h"
#include "web/core/WebJobs.h"
#include "web/core/WebPlan.h"

#include <emscripten/bind.h>

#include <string>

namespace {

bool IsPositiveNumberText(const std::string& text) {
    return quorbit::plan::IsPositiveNumber(text);
}

} // namespace

EMSCRIPTEN_BINDINGS(quorbit) {
    using namespace emscripten;
    using quorbit::web::WebPlan;
    function("catalog", &quorbit::web::CatalogObject);
    function("calculate", &quorbit::web::Calculate);
    function("needs", &quorbit::web::Needs);
    function("isPositiveNumber", &IsPositiveNumberText);
    function("headerNames", &quorbit::web::HeaderNames);
    class_<WebPlan>("Plan")
        .constructor<const val&, val>()
        .function("start", &WebPlan::Start)
        .function("step", &WebPlan::Step)
        .function("finish", &WebPlan::Finish);
}
