/*
 * Builds guide steps from table records, from the list down to the single screen coordinate.
 * Optional parts are tested for absence before their shape is checked, so leaving one out is no
 * error while a wrong shape is. Problems are noted on the field reader and reading goes on with
 * default values, so a caller must check the reader before using the result.
 */
#include "tables/content/GuideStep.h"

namespace hm {

ScreenExpr readScreenExpr(const FieldReader& field) {
  if (field.isNumber()) return ScreenExpr::constant(field.toNumber());
  auto parsed = ScreenExpr::parse(field.toText());
  if (!parsed) {
    // If toText() already failed, its message is kept; the parse error would only be a consequence
    // of it.
    if (!field.failed()) field.fail(parsed.error());
    return {};
  }
  return std::move(parsed).value();
}

namespace {

GuideLine readLine(const FieldReader& line) {
  const FieldReader hero = line.key("hero");
  GuideLine l{.text = line.key("text").toText(), .touch = line.key("touch").optBool(false)};
  // A line without a hero keeps the default speaker: empty name and skin, and dir 1, the left
  // side.
  if (!hero.missing() && hero.expectRecord())
    l.hero = GuideSpeaker{.name = hero.key("name").toText(),
                          .skin = hero.key("skin").toText(),
                          .dir = hero.key("dir").optInt(1)};
  return l;
}

GuideCircle readCircle(const FieldReader& circle) {
  const FieldReader pt = circle.key("pt");
  GuideCircle c;
  if (pt.expectList()) {
    // A wrong count is noted here, and the first two places are still read.
    if (pt.size() != 2) pt.fail("expected two coordinates");
    c.pt = {readScreenExpr(pt.at(1, "x")), readScreenExpr(pt.at(2, "y"))};
  }
  c.eventCatch = circle.key("eventCatch").optText();
  c.closeCatch = circle.key("closeCatch").optText();
  c.fake = circle.key("fake").optBool(false);
  // The one flag here that is on when left out; a step has to set it to false to drop the frame.
  c.hold = circle.key("hold").optBool(true);
  c.clickClose = circle.key("clickClose").optBool(false);
  return c;
}

}  // namespace

GuideStep readGuideStep(const FieldReader& step) {
  GuideStep s;
  if (!step.expectRecord()) return s;
  if (const FieldReader d = step.key("dialogue"); !d.missing() && d.expectRecord())
    s.dialogue = readLine(d);
  if (const FieldReader c = step.key("circle"); !c.missing() && c.expectRecord())
    s.circle = readCircle(c);
  if (const FieldReader n = step.key("npc"); !n.missing() && n.expectRecord())
    s.npc = GuideHint{.text = n.key("text").toText(),
                      .x = readScreenExpr(n.key("x")),
                      .y = readScreenExpr(n.key("y"))};
  s.hide = step.key("hide").optBool(false);
  if (const FieldReader show = step.key("show"); !show.missing() && show.expectRecord())
    s.showEventCatch = show.key("eventCatch").toText();
  // An absent `save` leaves the optional empty, which keeps "save nothing" apart from saving bit
  // 0.
  if (const FieldReader save = step.key("save"); !save.missing() && save.expectRecord())
    s.save = save.key("type").toInt();
  s.eventName = step.key("eventName").optText();
  s.next = step.key("next").optBool(false);
  s.close = step.key("close").optBool(false);
  s.zorder = step.key("zorder").optInt(0);
  s.scheduleClose = step.key("scheduleClose").optNumber(0);
  return s;
}

GuideSteps readGuideSteps(const FieldReader& list) {
  GuideSteps steps;
  if (!list.expectList()) return steps;
  steps.reserve(list.size());
  // Places in a table list count from 1, so the loop includes size() itself.
  for (size_t i = 1; i <= list.size(); ++i) steps.push_back(readGuideStep(list.at(i, "step")));
  return steps;
}

}  // namespace hm
