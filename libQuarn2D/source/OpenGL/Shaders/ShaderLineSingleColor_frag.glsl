#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in float vPosition;
uniform vec4 color;
uniform sampler2D textureMask;
uniform int maskLevel;
uniform vec2 viewPort;
uniform int lineStipple;
out vec4 fragColor;

void main()
{
    if (maskLevel > 0 && textureLod(textureMask, gl_FragCoord.xy / viewPort, 0.0).r < float(maskLevel))
        discard;
    if (lineStipple != 0) {
        int n = int(vPosition + 0.5);
        if (((lineStipple >> (n & 31)) & 1) == 0)
            discard;
    }
    fragColor = color;
}
