// Cameras: what the screen shows, and conversions between screen pixels and the world.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Texture;

/// What a camera does to the picture before it draws: fills it with its background colour
/// (Skybox, SolidColor), or draws over what the cameras before it drew (Depth, Nothing).
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// What the screen shows: a perspective or orthographic view along its object's forward axis,
/// over the whole screen.
class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;
    const char* className() const override { return "Camera"; }

    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw on the screen in ascending depth, later ones over earlier ones.
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// The layers it draws: bit n stands for layer n.
    int cullingMask = ~0;
    /// Where it draws instead of the screen; null draws on the screen.
    std::shared_ptr<Texture> targetTexture;

    /// Width over height of what it draws on.
    float aspect() const;
    /// The size in pixels of what it draws on: its target texture, else the screen.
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

  private:
    /// The run's cameras (World::cameras), which this one joined when it was made.
    std::vector<Camera*>* registry_ = nullptr;
};

}  // namespace platform
