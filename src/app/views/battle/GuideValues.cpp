/*
 * Converts guide entries and their steps into nested records, an entry calling the step list and
 * that calling the single step. Optional parts are written only when set, so a reader must take a
 * missing key as "not given".
 */
#include "app/views/battle/GuideValues.h"

namespace hm {

namespace {

// An expression that has text is passed on as that text, unevaluated; otherwise it is evaluated
// here with no variables and becomes a plain value.
Value exprValue(const ScreenExpr& expr) {
  if (!expr.text().empty()) return Value(expr.text());
  return Value(expr.evaluate({}));
}

}  // namespace

Value guideStepValue(const GuideStep& step) {
  Value out = Value::record();
  if (step.dialogue) {
    const GuideLine& line = *step.dialogue;
    Value hero{{"name", line.hero.name}, {"skin", line.hero.skin}, {"dir", line.hero.dir}};
    out.set("dialogue",
            Value{{"text", line.text}, {"touch", line.touch}, {"hero", std::move(hero)}});
  }
  if (step.circle) {
    const GuideCircle& c = *step.circle;
    Value circle{{"pt", Value::list({exprValue(c.pt.x), exprValue(c.pt.y)})},
                 {"fake", c.fake},
                 {"hold", c.hold},
                 {"clickClose", c.clickClose}};
    // Empty event names are left out, so the record never carries a catch on "".
    if (!c.eventCatch.empty()) circle.set("eventCatch", c.eventCatch);
    if (!c.closeCatch.empty()) circle.set("closeCatch", c.closeCatch);
    out.set("circle", std::move(circle));
  }
  if (step.npc) {
    out.set("npc", Value{{"text", step.npc->text},
                         {"x", exprValue(step.npc->x)},
                         {"y", exprValue(step.npc->y)}});
  }
  // From here on, flags appear only when true, and a zorder of 0 or a scheduleClose of 0 or less
  // is omitted. `save` differs: it is tested for being present, and its content is then written as
  // it is.
  if (step.hide) out.set("hide", true);
  if (!step.showEventCatch.empty()) out.set("show", Value{{"eventCatch", step.showEventCatch}});
  if (step.save) out.set("save", *step.save);
  if (!step.eventName.empty()) out.set("eventName", step.eventName);
  if (step.next) out.set("next", true);
  if (step.close) out.set("close", true);
  if (step.zorder != 0) out.set("zorder", step.zorder);
  if (step.scheduleClose > 0) out.set("scheduleClose", step.scheduleClose);
  return out;
}

// Keeps the order of the steps; no steps give an empty list, not a null value.
Value guideStepsValue(const GuideSteps& steps) {
  Value out = Value::list();
  for (const GuideStep& step : steps) out.push(guideStepValue(step));
  return out;
}

Value guideEntryValue(const GuideEntry& entry) {
  Value out{{"viewName", entry.viewName}};
  if (entry.scene) out.set("scene", true);
  // The movie decides for the whole "data" record: without one, the type and subtitles are not
  // written either. Each subtitle becomes a list of first, last and text.
  if (!entry.data.movie.empty()) {
    Value subtitles = Value::list();
    for (const MovieSubtitle& s : entry.data.subtitles) {
      subtitles.push(Value::list({s.first, s.last, s.text}));
    }
    out.set("data", Value{{"movie", entry.data.movie},
                          {"type", entry.data.type},
                          {"subtitles", std::move(subtitles)}});
  }
  if (!entry.dialogue.empty()) out.set("dialogue", guideStepsValue(entry.dialogue));
  return out;
}

}  // namespace hm
