// Cameras: what the screen shows, and conversions between screen pixels and the world.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// A half-line from `origin` along `direction` (a unit vector when made by a camera).
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// What the screen shows: a perspective or orthographic view along its object's forward axis,
/// over the whole screen.
class Camera : public Behaviour {
  public:
    const char* className() const override { return "Camera"; }

    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// Width over height of the screen.
    float aspect() const;
    /// The screen's size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    /// Screen pixel (x, y) at distance z in front of the camera to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World point to screen pixel (x, y) and its distance z in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the camera through a screen pixel (from the near plane, orthographic).
    Ray ScreenPointToRay(Vector3 screen) const;

    /// The enabled camera tagged "MainCamera" (the first in scene order), or null.
    static Camera* main();
};

}  // namespace platform
