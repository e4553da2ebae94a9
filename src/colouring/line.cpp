/*
 * Turns a stream of pointer positions into the polyline of one stroke. AddPoint filters the
 * positions, may start a drip, and then either appends a raw vertex or has the whole curve
 * smoothed. Smoothing keeps its control points per stroke but its drawn points in one vector
 * shared by all strokes, so smoothedBy_ records whose curve that vector holds. Only the stroke
 * that smoothed last, and gained exactly one point since, can extend its curve; otherwise it is
 * rebuilt. Awake must have found the polyline before points are accepted.
 */
#include "colouring/line.hpp"

#include "colouring/game_manager.hpp"
#include "colouring/paint_line.hpp"
#include "colouring/rect_helpers.hpp"
#include "colouring/tool.hpp"

namespace game {

using namespace platform;

Ref<GameManager> Line::gameManager;
std::vector<Vector3> Line::bezierDrawingPoints;
Ref<Line> Line::smoothedBy_;

namespace {
// The constant exists for its initialiser, which registers ResetStatics during static
// initialisation.
const bool registered = RegisterStaticReset(&Line::ResetStatics);
constexpr float kBezierScale = 0.3f;
constexpr float kDripInterval = 0.15f;
}  // namespace

const MethodTable& Line::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"BezierInterpolate", &Line::BezierInterpolate}});
    return t;
}

// The owner and the shared points are cleared together: a smoothedBy_ that outlived its points
// would let SmoothLastPoint extend an empty vector.
void Line::ResetStatics() {
    gameManager = nullptr;
    bezierDrawingPoints.clear();
    smoothedBy_ = nullptr;
}

void Line::Awake() {
    if (!gameManager) gameManager = FindObjectOfType<GameManager>();
    previousTime = Time::time();
    if (!material) material = std::make_shared<Material>("Sprites/Default");
    points.clear();
    lineRenderer = GetComponent<LineRenderer>();
    SetAnchoredPosition3D(gameObject(), Vector3::zero());
    // Material and widths set earlier reach the polyline here; colour and drawing order are
    // applied by their setters.
    if (LineRenderer* l = lineRenderer.get()) {
        l->material = material;
        l->startWidth = startWidth;
        l->endWidth = endWidth;
    }
}

void Line::AddPoint(Vector3 point) {
    LineRenderer* l = lineRenderer.get();
    if (!l) return;
    Vector3 p(point.x, point.y, pointZPosition);
    // The distance runs from the last accepted point, so slow movement adds up: with a spacing of
    // 0.05, a position 0.03 away is dropped, and a later one 0.06 away from the same point is
    // taken.
    if (points.size() >= 2 && Vector3::Distance(points.back(), p) < offsetBetweenPoints) return;
    points.push_back(p);
    // The timer is checked only for accepted points, so a resting pointer starts no drips, and a
    // long pause yields one drip rather than several.
    if (createPaintLines && Time::time() - previousTime >= kDripInterval) {
        previousTime = Time::time();
        CreatePaintLine(p);
    }
    if (useBezier) {
        // The raw points would be replaced by the smoothed ones at once; go there directly.
        BezierInterpolate();
    } else {
        l->SetPositionCount(static_cast<int>(points.size()));
        l->SetPosition(l->positionCount() - 1, p);
    }
}

void Line::SetMaterial(MaterialRef m) {
    material = std::move(m);
    if (LineRenderer* l = lineRenderer.get()) l->material = material;
}

void Line::SetWidth(float start, float end) {
    if (LineRenderer* l = lineRenderer.get()) {
        l->startWidth = start;
        l->endWidth = end;
    }
    startWidth = start;
    endWidth = end;
}

void Line::SetColor(GradientRef c) {
    // The gradient is copied before c is moved from. A null gradient leaves the polyline's colours
    // alone but is still stored, so later drips keep their template's colours.
    if (LineRenderer* l = lineRenderer.get(); l && c) l->colorGradient = *c;
    color = std::move(c);
}

void Line::SetSortingOrder(int order) {
    if (LineRenderer* l = lineRenderer.get()) l->sortingOrder = order;
    sortingOrder = order;
}

void Line::BezierInterpolate() {
    // Three points are the least for the short way, as it redoes two curves. The owner check
    // matters because another stroke may have refilled the shared vector in between.
    if (smoothedBy_ == this && points.size() >= 3 && smoothedCount_ + 1 == points.size())
        SmoothLastPoint();
    else
        SmoothAll();
}

void Line::SmoothAll() {
    path_ = BezierPath();
    path_.Interpolate(points, kBezierScale);
    bezierDrawingPoints.clear();
    curveStarts_.clear();
    for (int c = 0; c < path_.curveCount; ++c) {
        std::vector<Vector3> pts = path_.FindDrawingPoints(c);
        curveStarts_.push_back(bezierDrawingPoints.size());
        // Neighbouring curves share an end point, so every curve after the first drops its first
        // point to avoid a doubled vertex.
        bezierDrawingPoints.insert(bezierDrawingPoints.end(), pts.begin() + (c > 0 ? 1 : 0),
                                   pts.end());
    }
    smoothedCount_ = points.size();
    smoothedBy_ = this;
    if (LineRenderer* l = lineRenderer.get()) l->SetPositions(bezierDrawingPoints);
}

void Line::SmoothLastPoint() {
    const size_t n = points.size();
    // The old last point becomes an inner one: its two end control points are replaced by
    // three, and the new last point adds two.
    auto& cps = path_.controlPoints;
    // Going from 3 to 4 points, 7 control points shrink to 5, then gain 3 and 2 to make 10, which
    // is (10 - 1) / 3 = 3 curves.
    cps.resize(cps.size() - 2);
    for (size_t i : {n - 2, n - 1})
        for (const Vector3& c : BezierPath::ControlPointsOf(points, i, kBezierScale))
            cps.push_back(c);
    path_.curveCount = (static_cast<int>(cps.size()) - 1) / 3;
    // Only the old last curve changed, and one curve is new.
    const int firstChanged = path_.curveCount - 2;
    // With 3 curves firstChanged is 1: the points of curve 0 stay, and curves 1 and 2 are computed
    // again from this position on.
    const size_t keep = curveStarts_[static_cast<size_t>(firstChanged)];
    bezierDrawingPoints.resize(keep);
    curveStarts_.resize(static_cast<size_t>(firstChanged));
    for (int c = firstChanged; c < path_.curveCount; ++c) {
        std::vector<Vector3> pts = path_.FindDrawingPoints(c);
        curveStarts_.push_back(bezierDrawingPoints.size());
        bezierDrawingPoints.insert(bezierDrawingPoints.end(), pts.begin() + (c > 0 ? 1 : 0),
                                   pts.end());
    }
    smoothedCount_ = n;
    if (LineRenderer* l = lineRenderer.get()) {
        // Vertices before keep are not written again; they still hold this stroke's earlier curve.
        l->SetPositionCount(static_cast<int>(bezierDrawingPoints.size()));
        for (size_t i = keep; i < bezierDrawingPoints.size(); ++i)
            l->SetPosition(static_cast<int>(i), bezierDrawingPoints[i]);
    }
}

void Line::CreatePaintLine(Vector3 position) {
    GameObject* tmpl = paintLineTemplate.get();
    if (!tmpl) return;
    GameObject* go = Instantiate(tmpl, Vector3::zero(), Quaternion::identity());
    if (!go) return;
    go->SetName("PaintLine");
    go->transform()->SetParent(transform(), true);
    SetAnchoredPosition3D(go, Vector3::zero());
    PaintLine* drip = go->GetComponent<PaintLine>();
    if (!drip) return;
    if (LineRenderer* l = drip->GetLineRenderer()) {
        l->material = material;
        if (color) l->colorGradient = *color;
        l->sortingOrder = sortingOrder;
        GameManager* gm = gameManager.get();
        // Drips have the template's end caps unless the current tool draws without rounded edges.
        if (gm && gm->currentTool && !gm->currentTool->roundedEdges) l->numCapVertices = 0;
    }
    const float w = startWidth;
    float d = Random::Range(0.2f, 1.3f);
    // For a stroke 0.2 wide, the drip starts 0.04 to 0.14 wide and aims for 0.02 to 0.08.
    float w0 = Random::Range(0.2f * w, 0.7f * w);
    float w1 = Random::Range(0.1f * w, 0.4f * w);
    float s = Random::Range(0.1f, 6.0f);
    // Widths and points must be set before Begin, which copies them to the drip's polyline. One
    // speed serves both the run and the width change.
    drip->SetWidthDetails(w0, w1);
    drip->SetMoveLerpSpeed(s);
    drip->SetWidthLerpSpeed(s);
    drip->SetPointsDetails(position, Vector3(position.x, position.y - d, position.z));
    drip->Begin();
}

}  // namespace game
