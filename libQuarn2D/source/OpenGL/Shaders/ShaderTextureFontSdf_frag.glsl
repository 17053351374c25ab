#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec2 vUV;
in vec4 vColor;
// The distance-field atlas: 0.5 is the glyph edge, larger is inside.
uniform sampler2D Texture0;
uniform sampler2D textureMask;
uniform int maskLevel;
uniform vec2 viewPort;
uniform vec4 outlineColor;
uniform float outlineWidth;
uniform int preMultiply;
uniform vec4 baseColor;
out vec4 fragColor;

void main()
{
    float d = texture(Texture0, vUV).a;
    // smoothstep needs distinct edges; a flat field has no screen derivative.
    float w = max(fwidth(d), 1e-5);
    if (maskLevel > 0 && textureLod(textureMask, gl_FragCoord.xy / viewPort, 0.0).r < float(maskLevel))
        discard;
    float alpha = smoothstep(0.5 - outlineWidth - w, 0.5 - outlineWidth + w, d);
    float border = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 o = outlineWidth > 0.001 ? mix(outlineColor, vColor, border) : vColor;
    if (preMultiply == 1) {
        float a = o.a * alpha * baseColor.a;
        fragColor = vec4(o.rgb * baseColor.rgb * a, a);
    } else {
        fragColor = vec4(o.rgb, o.a * alpha) * baseColor;
    }
}
