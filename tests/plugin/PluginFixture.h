// Builders and finders for the plug-in's tests.
#pragma once
#include "Convert.h"
#include "RoutineDiagram.h"
#include "Vorm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The routine "procedure P" whose statements are body, read from a unit that holds only it.
inline TRoutine RoutineWith(const std::string& body) {
  TPascalUnit unit = ReadUnit("implementation\r\nprocedure P;\r\nbegin\r\n" + body + "\r\nend;\r\n");
  EXPECT_EQ(unit.Routines.size(), 1u);
  return unit.Routines.empty() ? TRoutine{} : unit.Routines.front();
}

inline bool BuildDiagram(const TRoutine& routine, TVorm& vorm) {
  return BuildRoutineDiagram(routine.Header, routine.Body, vorm);
}

// The diagram of the routine whose statements are body.
inline void RoutineOf(const std::string& body, TVorm& vorm) { ASSERT_TRUE(BuildDiagram(RoutineWith(body), vorm)); }

inline std::vector<const TVormObj*> BlocksOf(const TVorm& v, uint8_t kind) {
  std::vector<const TVormObj*> found;
  for (int k = 0; k < v.GetCount(); ++k)
    if (v.GetItem(k)->IsBlock() && v.GetItem(k)->AsBlock()->Data.Kind == kind) found.push_back(v.GetItem(k));
  return found;
}

// The only block of that kind and text; fails the test when there is not exactly one.
inline const TVormObj* BlockOf(const TVorm& v, uint8_t kind, const std::string& text) {
  const TVormObj* found = nullptr;
  int count = 0;
  for (const TVormObj* e : BlocksOf(v, kind))
    if (e->AsBlock()->Data.Text == text) found = e, ++count;
  EXPECT_EQ(count, 1) << "blocks of kind " << int(kind) << " reading \"" << text << "\"";
  return found;
}

inline TRect RectOf(const TVormObj* e) { return e ? e->AsBlock()->Data.Rect : TRect{-1, -1, -1, -1}; }

inline TPoint CentreOf(const TVormObj* e) {
  TRect r = RectOf(e);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The links from a to b, in list order.
inline std::vector<const Link*> LinksBetween(const TVorm& v, const TVormObj* a, const TVormObj* b) {
  std::vector<const Link*> found;
  for (int k = 0; k < v.GetCount(); ++k) {
    const TVormObj* e = v.GetItem(k);
    if (e->IsLink() && e->AsLink()->Data.End1 == a && e->AsLink()->Data.End2 == b) found.push_back(&e->AsLink()->Data);
  }
  return found;
}

inline std::vector<const TVormObj*> PointsAt(const TVorm& v, TPoint centre) {
  std::vector<const TVormObj*> found;
  for (const TVormObj* e : BlocksOf(v, bkPoint))
    if (CentreOf(e) == centre) found.push_back(e);
  return found;
}
