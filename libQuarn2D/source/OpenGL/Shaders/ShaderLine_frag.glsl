#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vColor;
in float vPosition;
uniform sampler2D textureMask;
uniform int maskLevel;
uniform vec2 viewPort;
uniform int lineStipple;
out vec4 fragColor;

void main()
{
    // The mask texture covers the whole surface and counts the mask shapes per pixel.
    if (maskLevel > 0 && textureLod(textureMask, gl_FragCoord.xy / viewPort, 0.0).r < float(maskLevel))
        discard;
    if (lineStipple != 0) {
        int n = int(vPosition + 0.5);
        if (((lineStipple >> (n & 31)) & 1) == 0)
            discard;
    }
    fragColor = vColor;
}
