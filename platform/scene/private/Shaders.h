// The GLSL 3.30 sources. Colours arrive in sRGB, and leave premultiplied and in the byte order of a QImage, so that a
// frame is read back by a plain copy. Squares and square roots stand in for the sRGB curve: they cost a software
// rasteriser much less.
#pragma once

// Draws a frame's backdrop, its surfaces and its floor. The backdrop and floor shaders build their
// corners from gl_VertexID and need no vertex buffers, while the surface pair reads four
// attributes and is varied by the defines TEXTURED and CUT_OUT. Each fragment colour has red and
// blue swapped and is scaled by its coverage, so the passes can be blended as premultiplied. The
// backdrop takes four vertices in strip order at depth 1, the far plane. Its top colour goes to
// clip y -1, the row that OpenGL reads back first and a QImage keeps uppermost.
inline constexpr const char* kBackdropVertexShader = R"(
uniform vec4 top, bottom;
out vec4 color;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    color = mix(top, bottom, corner.y).bgra;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
})";

// The vertex shader has already swapped red and blue, so the colour must pass unchanged here.
inline constexpr const char* kBackdropFragmentShader = R"(
in vec4 color;
out vec4 fragment;
void main() { fragment = color; })";

// The alpha of baseColor is left out of albedo, because the fragment shader multiplies by it last.
// The names under TEXTURED must match those of the fragment shader, so both need the same defines.
inline constexpr const char* kSurfaceVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
uniform mat4 toClip;
uniform mat3 normalToView;
uniform vec4 baseColor;
out vec3 viewNormal;
out vec3 albedo;
#ifdef TEXTURED
out vec2 texel;
#endif
void main() {
    viewNormal = normalToView * normal;
    albedo = baseColor.rgb * color.rgb;
#ifdef TEXTURED
    texel = uv;
#endif
    gl_Position = toClip * vec4(position, 1.0);
})";

// Lights, keyHalfway and zenith must be in view space, like the normal. Squaring the colour makes
// it roughly linear for the lighting, and the square root turns the sum back. The rim is 0 where a
// surface faces the viewer and 1 at its silhouette. With an exponent of 10, a facing of 0.5 gives
// a glint of 0.5 / 5.5, about 0.09, before it is squared. The exponent must be above 0, as it is
// the whole divisor when facing is 0.
inline constexpr const char* kSurfaceFragmentShader = R"(
in vec3 viewNormal;
in vec3 albedo;
uniform vec4 baseColor;
uniform vec4 keyLight, fillLight;  // Direction and intensity.
uniform vec3 keyHalfway, zenith;
uniform vec2 gloss;                // Strength and exponent.
uniform vec4 tint;                 // Of a highlight, and its strength.
uniform float selfLit;             // 1 shows the colour without the lights.
#ifdef TEXTURED
in vec2 texel;
uniform sampler2D image;
uniform float greyed;              // 1 draws the texture's luminance only.
#endif
out vec4 fragment;

// Wraps a little round the form, as the light of a large soft box does.
float Diffuse(vec3 normal, vec4 light) {
    return light.w * max(dot(normal, light.xyz) * 0.85 + 0.15, 0.0);
}

void main() {
#ifndef TEXTURED
    vec3 color = mix(albedo, tint.rgb, tint.a * 0.8);
#else
    // What is painted stays recognisable, and mostly glows at its edges.
    vec4 painted = texture(image, texel);
    painted.rgb = mix(painted.rgb, vec3(dot(painted.rgb, vec3(0.30, 0.59, 0.11)) * 1.15), greyed);
    vec3 color = mix(albedo * painted.rgb, tint.rgb, tint.a * 0.15);
#ifdef CUT_OUT
    if (painted.a < 0.5) discard;
#endif
#endif
    if (selfLit > 0.5) {
        fragment = vec4(color.bgr, 1.0) * baseColor.a;
        return;
    }
    vec3 normal = normalize(gl_FrontFacing ? viewNormal : -viewNormal);
    float rim = 1.0 - abs(normal.z);
    rim *= rim;

    vec3 sky = mix(vec3(0.17, 0.16, 0.15), vec3(0.37, 0.39, 0.43), dot(normal, zenith) * 0.5 + 0.5);
    vec3 light = sky + vec3(1.04, 1.0, 0.95) * Diffuse(normal, keyLight) + Diffuse(normal, fillLight);
    float facing = max(dot(normal, keyHalfway), 0.0);
    float glint = facing / (gloss.y - gloss.y * facing + facing);  // Schlick's stand-in for a power.
    vec3 lit = color * color * light + gloss.x * (keyLight.w * glint * glint * 0.6 + rim * rim * 0.15);

    vec3 shown = mix(min(sqrt(lit), 1.0), tint.rgb, tint.a * rim);
    fragment = vec4(shown.bgr, 1.0) * baseColor.a;
})";

// Eight vertices make an octagon round the disc. The factor 1.09 is needed because the middle of
// an octagon's side lies at only 0.924 of its corner radius: 1.09 * 0.924 is just over 1, so the
// sides do not cut into the disc.
inline constexpr const char* kFloorVertexShader = R"(
uniform mat4 toClip;
uniform vec3 disc;  // Its centre and radius.
out vec2 place;
void main() {
    float angle = radians(45.0) * gl_VertexID;
    place = disc.xy + 1.09 * disc.z * vec2(cos(angle), sin(angle));
    gl_Position = toClip * vec4(place, 0.5, 1.0);
})";

// Lines fade in from a gap of 3.75 line widths and are full at 16.25. The term 1e-6 prevents a
// division by zero. The grid fades to nothing at the disc's radius, which hides the octagon's
// edge.
inline constexpr const char* kFloorFragmentShader = R"(
in vec2 place;
uniform vec3 disc;
uniform vec4 gridColor;
uniform vec4 shadowArea;  // Its corner, and the inverse of its extent.
uniform float lineWidth;
uniform sampler2D shadow;
out vec4 fragment;

// The coverage of lines `spacing` apart. They fade out before they are close enough to shimmer.
float Grid(float spacing, vec2 pixelsPerUnit) {
    vec2 gap = spacing * pixelsPerUnit;
    vec2 away = abs(fract(place * (1.0 / spacing) + 0.5) - 0.5) * gap;
    vec2 line = max(1.0 - away, 0.0) * clamp(gap * 0.08 - 0.3, 0.0, 1.0);
    return max(line.x, line.y);
}

void main() {
    vec2 pixelsPerUnit = 1.0 / (fwidth(place) * lineWidth + 1e-6);
    vec2 offset = (place - disc.xy) * (1.0 / disc.z);
    float fade = max(1.0 - dot(offset, offset), 0.0);
    float grid = fade * fade * (0.05 + max(0.10 * Grid(100.0, pixelsPerUnit), 0.30 * Grid(1000.0, pixelsPerUnit)));
    float dark = textureLod(shadow, (place - shadowArea.xy) * shadowArea.zw, 0.0).r;
    fragment = mix(vec4(gridColor.bgr, 1.0) * grid, vec4(0.12, 0.08, 0.06, 1.0), dark);
})";
