#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec2 vUV;
in float vPosition;
uniform sampler2D textureMask;
uniform int maskLevel;
uniform vec2 viewPort;
uniform int lineStipple;
uniform float zoom;
uniform int stippleUse;
uniform int stipplePattern[32];
uniform int fillUse;
uniform int fillDirection;
uniform float fillValue;
uniform int gradient;
uniform vec4 color1;
uniform vec4 color2;
uniform sampler2D texture1;
uniform int textureUse;
uniform vec2 textureOffset;
uniform vec2 textureScale;
uniform vec4 baseColor;
out vec4 fragColor;

// k is not clamped: radial kinds run past color2 towards the corners.
vec4 gradientColor(vec2 st)
{
    if (gradient == 1)
        return mix(color1, color2, st.s);
    if (gradient == 2)
        return mix(color1, color2, 1.0 - st.t);
    if (gradient == 3)
        return mix(color1, color2, 0.709 * distance(st, vec2(0.0, 1.0)));
    if (gradient == 4)
        return mix(color1, color2, 0.709 * distance(st, vec2(0.0, 0.0)));
    if (gradient == 5)
        return mix(color1, color2, 2.0 * min(1.0, distance(st, vec2(0.5, 0.5))));
    return color1;
}

void main()
{
    // Sampled before any discard, while the derivatives are still defined.
    vec4 texel = texture(texture1, vUV / textureScale + textureOffset);

    if (maskLevel > 0 && textureLod(textureMask, gl_FragCoord.xy / viewPort, 0.0).r < float(maskLevel))
        discard;
    if (lineStipple != 0) {
        int n = int(vPosition + 0.5);
        if (((lineStipple >> (n & 31)) & 1) == 0)
            discard;
    }
    // The fill pattern is anchored to the window; one cell covers zoom pixels.
    if (stippleUse == 1) {
        int column = int(gl_FragCoord.x / zoom) % 32;
        int row = int(gl_FragCoord.y / zoom) % 32;
        if (((stipplePattern[row] >> column) & 1) == 0)
            discard;
    }
    if (fillUse == 1) {
        float s = vUV.s;
        float t = vUV.t;
        float f = fillValue;
        if ((fillDirection == 0 && s > f) || (fillDirection == 1 && s < 1.0 - f)
            || (fillDirection == 2 && 1.0 - t > f) || (fillDirection == 3 && 1.0 - t < 1.0 - f))
            discard;
    }

    vec4 c = gradientColor(vUV);
    if (textureUse != 0)
        c *= texel;
    fragColor = c * baseColor;
}
